#pragma once
#include "game/battle/ActionTransition.h"

// Any state to die, as soon as the character is dead.
class Any2DieTransition : public ActionTransition {
public:
    explicit Any2DieTransition(FSMState* toState) : ActionTransition(toState) {}

    bool Meet() const override;
};
