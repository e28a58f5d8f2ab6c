/*
 * Shows the icon of a role, loaded by its id, on an image.
 */
#include "game/battle/CharacterIcon.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/res/ResourceManager.h"

VR_REGISTER_COMPONENT(CharacterIcon);

void CharacterIcon::Describe(vr::TypeBuilder<CharacterIcon>& t) {
    t.field("icon", &CharacterIcon::icon).method("SetIcon", &CharacterIcon::SetIcon);
}

void CharacterIcon::SetIcon(int roleId) {
    // An image found here is kept for later calls; if there is none, the call changes nothing.
    if (!icon) icon = gameObject()->getComponent<vr::Image>();
    if (vr::Image* image = icon.get()) image->setSprite(ResourceManager::LoadRoleIcon(roleId));
}
