#pragma once
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace vr {

// A whole texture (a loaded image or a render texture a camera draws into), with a UV window.
class RawImage : public Graphic {
    VR_COMPONENT(RawImage, Graphic)
public:
    static void Describe(TypeBuilder<RawImage>& t);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> t);
    // x, y, width, height in texture coordinates.
    Vector4 uvRect() const { return uvRect_; }
    void setUvRect(Vector4 r);
    std::shared_ptr<Texture> mainTexture() const override { return texture_; }

protected:
    void populateMesh(std::vector<UiVertex>& out, const UiRect& rect) override;

private:
    std::shared_ptr<Texture> texture_;
    Vector4 uvRect_{0, 0, 1, 1};
};

} // namespace vr
