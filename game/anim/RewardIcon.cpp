/*
 * Puts a sprite on an image, looking that image up on its own object when none is set yet.
 */
#include "game/anim/RewardIcon.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

VR_REGISTER_COMPONENT(RewardIcon);

void RewardIcon::Describe(vr::TypeBuilder<RewardIcon>& t) { t.field("image", &RewardIcon::image); }

void RewardIcon::SetIcon(std::shared_ptr<vr::Sprite> icon) {
    if (!image) image = gameObject()->getComponentDerived<vr::Image>();
    if (image) image->setSprite(std::move(icon));
}
