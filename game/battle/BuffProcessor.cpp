/*
 * Resolves the kept handle on each call, so hooks get the character's present state.
 */
#include "game/battle/BuffProcessor.h"

#include "game/battle/RoleEntity.h"

RoleEntity* BuffProcessor::role() const { return m_Role.get(); }
