#pragma once
#include "game/battle/ActionState.h"
#include "game/runner/MActionStateType.h"

// Standing at a testing station, or after the win hit, ready to throw.
class ActionStateWinPrepare : public ActionState {
public:
    using ActionState::ActionState;

    int stateId() const override { return MActionStateType::winPrepare; }
    void OnEnter(FSMState* preState) override;
};
