/*
 * Declares the image component: private settings with setters that mark the mesh dirty, and one
 * mesh builder for each way of drawing. populateMesh() chooses among the builders, which only read
 * the settings and append to the vertex list.
 */
#pragma once
#include <memory>

#include "engine/core/FieldCodec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace vr {

// A sprite (or a plain colour without one), drawn whole, nine-sliced, partly filled or tiled.
class Image : public Graphic {
    VR_COMPONENT(Image, Graphic)
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    static void Describe(TypeBuilder<Image>& t);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s);
    Type imageType() const { return type_; }
    void setImageType(Type t);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m);
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return fillOrigin_; }
    // Stored as given. Radial fills clamp it to 0 to 3, and the straight fills treat anything but
    // 1 as 0.
    void setFillOrigin(int o);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool c);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool p);
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool f);

    // Resizes the rect to the sprite's size.
    void setNativeSize();
    std::shared_ptr<Texture> mainTexture() const override;

protected:
    void populateMesh(std::vector<UiVertex>& out, const UiRect& rect) override;

private:
    // Takes the rect by value because keeping the aspect changes it.
    void simple(std::vector<UiVertex>& out, UiRect r) const;
    // This and tiled() need a sprite with a texture.
    void sliced(std::vector<UiVertex>& out, const UiRect& r) const;
    void tiled(std::vector<UiVertex>& out, const UiRect& r) const;
    void filled(std::vector<UiVertex>& out, const UiRect& r) const;
    // Reached through filled(), which has already ruled out an empty fill.
    void radial(std::vector<UiVertex>& out, const UiRect& r) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.f;
    // Its meaning depends on fillMethod_, so changing the method can move the starting edge.
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    // Read only by simple(), so it does not affect Filled images.
    bool preserveAspect_ = false;
    // Read only by sliced(), where false leaves out the middle cell.
    bool fillCenter_ = true;
};

} // namespace vr

VR_ENUM_NAMES(vr::Image::Type, "Simple", "Sliced", "Tiled", "Filled");
VR_ENUM_NAMES(vr::Image::FillMethod, "Horizontal", "Vertical", "Radial360");
