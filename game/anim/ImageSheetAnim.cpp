/*
 * Gives the sheet animation a material used by one image, looking the image up on the object when
 * unset.
 */
#include "game/anim/ImageSheetAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

VR_REGISTER_COMPONENT(ImageSheetAnim);

// Each call clones or creates again and replaces the image's material, so one returned earlier no
// longer affects the image.
std::shared_ptr<vr::Material> ImageSheetAnim::GetRenderingMaterial() {
    if (!image) image = gameObject()->getComponentDerived<vr::Image>();
    if (!image) return nullptr;
    // Its own material: the cell shown is this image's alone.
    auto m = image->material() ? image->material()->clone()
                               : std::make_shared<vr::Material>(vr::ShaderPreset::UiDefault);
    image->setMaterial(m);
    return m;
}
