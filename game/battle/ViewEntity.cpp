/*
 * Finds an entity's controller by searching its parents on each call, or gives null without a
 * scene object.
 */
#include "game/battle/ViewEntity.h"

#include "engine/core/SceneObject.h"
#include "game/battle/BattleController.h"

VR_REGISTER_COMPONENT(ViewEntity);

BattleController* ViewEntity::battleController() const {
    return gameObject() ? gameObject()->getComponentInParent<BattleController, true>() : nullptr;
}
