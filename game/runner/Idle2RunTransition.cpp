/*
 * Holds once the role is a player whose control-move vector is nonzero.
 */
#include "game/runner/Idle2RunTransition.h"

#include "game/runner/PlayerEntity.h"

bool Idle2RunTransition::Meet() const {
    const PlayerEntity* player = PlayerEntity::Of(role());
    return player && player->ctrlMoveVec() != vr::Vector3(0.f);
}
