/*
 * Met while the to-state's character exists and is dead.
 */
#include "game/battle/Any2DieTransition.h"

#include "game/battle/RoleEntity.h"

bool Any2DieTransition::Meet() const {
    const RoleEntity* character = role();
    return character && character->dead();
}
