/*
 * Ends running once the player's control move vector is exactly zero; a role without a player
 * never meets it.
 */
#include "game/runner/Run2IdleTransition.h"

#include "game/runner/PlayerEntity.h"

bool Run2IdleTransition::Meet() const {
    const PlayerEntity* player = PlayerEntity::Of(role());
    return player && player->ctrlMoveVec() == vr::Vector3(0.f);
}
