#pragma once
#include <memory>

#include "engine/core/FieldCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"

namespace vr {

// A sprite standing in the 3D world (item icons, banners, number plates): a textured quad
// drawn unlit in the transparent queue, culled and instanced like any mesh. Its size comes
// from the sprite's pixels per unit unless given; sorting order draws it above sprites with a
// lower one wherever they stand; a billboard turns to face the main camera.
//
// The look sits on this renderer's own material copy: the template's "material" (if any) is
// the base it is copied from, and its texture and colour come from the sprite and `color`.
class SpriteRenderer : public MeshRenderer {
    VR_COMPONENT(SpriteRenderer, vr::MeshRenderer)
public:
    SpriteRenderer();
    static void Describe(TypeBuilder<SpriteRenderer>& t);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite);
    Color color() const { return color_; }
    void setColor(Color c);
    bool flipX() const { return flipX_; }
    void setFlipX(bool on);
    bool flipY() const { return flipY_; }
    void setFlipY(bool on);
    // World units before the object's scale; zero (the default) takes the sprite's own size.
    Vector2 size() const { return size_; }
    void setSize(Vector2 size);
    // What is drawn: the explicit size, else the sprite's (zero without a sprite).
    Vector2 drawSize() const;
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    bool billboard() const { return billboard_; }
    void setBillboard(bool on) { billboard_ = on; }

    Matrix4 drawMatrix(const Camera* viewer) const override;

protected:
    void awake() override;

private:
    // Brings the quad and the material in line with the fields.
    void refresh();

    std::shared_ptr<Sprite> sprite_;
    Color color_{1, 1, 1, 1};
    bool flipX_ = false;
    bool flipY_ = false;
    Vector2 size_{0.f};
    int sortingOrder_ = 0;
    bool billboard_ = false;
};

} // namespace vr
