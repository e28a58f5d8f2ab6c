/*
 * Exact opposite of Fever2IdleTransition's test, so the two never hold together.
 */
#include "game/runner/Idle2FeverTransition.h"

#include "game/runner/PlayerEntity.h"

bool Idle2FeverTransition::Meet() const {
    const PlayerEntity* player = PlayerEntity::Of(role());
    return player && player->fever();
}
