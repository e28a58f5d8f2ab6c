#include "game/runner/ItemEntity.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"

VR_REGISTER_COMPONENT(ItemEntity);

void ItemEntity::Describe(vr::TypeBuilder<ItemEntity>& t) { t.field("value", &ItemEntity::value); }

// Taken once; a bad item is passed over in fever.
void ItemEntity::onTriggerEnter(vr::Collider& other) {
    if (other.gameObject()->layer() != MBattleController::layerPlayer()) return;
    PlayerEntity* player = other.gameObject()->getComponentInParent<PlayerEntity>();
    if (!player || (value < 0 && player->fever())) return;
    player->OnGetItem(this);
    gameObject()->setActive(false);
}
