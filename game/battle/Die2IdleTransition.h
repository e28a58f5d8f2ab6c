#pragma once
#include "game/battle/ActionTransition.h"

// Back from die once the character lives again.
class Die2IdleTransition : public ActionTransition {
public:
    Die2IdleTransition(FSMState* fromState, FSMState* toState) : ActionTransition(fromState, toState) {}

    bool Meet() const override;
};
