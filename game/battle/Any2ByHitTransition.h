#pragma once
#include "game/battle/ActionStateType.h"
#include "game/battle/SignTransition.h"

// Any state to the hit reaction on sign 4.
class Any2ByHitTransition : public SignTransition {
public:
    explicit Any2ByHitTransition(FSMState* toState) : SignTransition(ActionStateType::byHit, toState) {}
};
