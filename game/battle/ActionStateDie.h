#pragma once
#include "game/battle/ActionState.h"
#include "game/battle/ActionStateType.h"

// Dead: the model shows its death pose, or its ragdoll when it has one.
class ActionStateDie : public ActionState {
public:
    using ActionState::ActionState;

    int stateId() const override { return ActionStateType::die; }
    void OnEnter(FSMState* preState) override;
};
