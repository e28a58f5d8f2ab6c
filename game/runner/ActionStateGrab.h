/*
 * Declares the grab state, whose id AutoplayBot watches to time its hammer tap.
 */
#pragma once
#include "game/battle/ActionState.h"
#include "game/runner/MActionStateType.h"

// Holding the hammer, waiting for the blow.
class ActionStateGrab : public ActionState {
public:
    // AnimActionEvent::OnRelease turns this lean back for a healthy player.
    static constexpr float healthyLean = -25;
    using ActionState::ActionState;

    int stateId() const override { return MActionStateType::grab; }
    void OnEnter(FSMState* preState) override;
    void Update(float deltaTime) override;
};
