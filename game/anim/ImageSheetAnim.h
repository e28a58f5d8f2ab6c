#pragma once
#include "engine/core/Handle.h"
#include "game/anim/TextureSheetAnim.h"

namespace vr {
class Image;
}

// A sprite sheet on an interface image, through the image's material.
class ImageSheetAnim : public TextureSheetAnim {
    VR_COMPONENT(ImageSheetAnim, TextureSheetAnim)
public:
    static void Describe(vr::TypeBuilder<ImageSheetAnim>& t) { t.field("image", &ImageSheetAnim::image); }
    vr::Handle<vr::Image> image; // the image on the object when unset

protected:
    std::shared_ptr<vr::Material> GetRenderingMaterial() override;
};
