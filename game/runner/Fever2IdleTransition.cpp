/*
 * The player is tested before its fever, so a role without one is never dereferenced.
 */
#include "game/runner/Fever2IdleTransition.h"

#include "game/runner/PlayerEntity.h"

bool Fever2IdleTransition::Meet() const {
    const PlayerEntity* player = PlayerEntity::Of(role());
    return !player || !player->fever();
}
