/*
 * Narrows both ends of a transition to action states by a checked cast, null for other kinds. The
 * character comes from the to-state alone.
 */
#include "game/battle/ActionTransition.h"

#include "game/battle/ActionState.h"

ActionState* ActionTransition::fromAction() const { return dynamic_cast<ActionState*>(fromState()); }

ActionState* ActionTransition::toAction() const { return dynamic_cast<ActionState*>(toState()); }

RoleEntity* ActionTransition::role() const {
    const ActionState* to = toAction();
    return to ? to->role() : nullptr;
}
