#pragma once
#include "game/battle/ActionState.h"
#include "game/runner/MActionStateType.h"

// Running along the track: the character's Move every frame, its animator in "Run".
class ActionStateRun : public ActionState {
public:
    using ActionState::ActionState;

    int stateId() const override { return MActionStateType::run; }
    void OnEnter(FSMState* preState) override;
    void Update(float deltaTime) override;
};
