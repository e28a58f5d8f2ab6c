#pragma once
#include "game/battle/ActionState.h"
#include "game/runner/MActionStateType.h"

// The run is won: the player stops and celebrates; the level notices and ends.
class ActionStateWin : public ActionState {
public:
    using ActionState::ActionState;

    int stateId() const override { return MActionStateType::win; }
    void OnEnter(FSMState* preState) override;
};
