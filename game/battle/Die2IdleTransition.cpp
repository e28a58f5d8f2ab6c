/*
 * Allows the transition while a role exists and is not dead.
 */
#include "game/battle/Die2IdleTransition.h"

#include "game/battle/RoleEntity.h"

bool Die2IdleTransition::Meet() const {
    const RoleEntity* character = role();
    return character && !character->dead();
}
