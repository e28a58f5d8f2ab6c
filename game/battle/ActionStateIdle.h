#pragma once
#include "game/battle/ActionState.h"
#include "game/battle/ActionStateType.h"

// Standing still: the model plays its idle animation.
class ActionStateIdle : public ActionState {
public:
    using ActionState::ActionState;

    int stateId() const override { return ActionStateType::idle; }
    void OnEnter(FSMState* preState) override;
    void OnExit(FSMState* nextState) override;
};
