#pragma once
#include "game/battle/FSMTransition.h"

class ActionState;
class RoleEntity;

// A transition between action states; it sees the character of the to-state's machine.
class ActionTransition : public FSMTransition {
public:
    using FSMTransition::FSMTransition;

    ActionState* fromAction() const;
    ActionState* toAction() const;
    RoleEntity* role() const;
};
