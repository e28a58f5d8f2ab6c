/*
 * Declares the final blow as an attack with its own timing, which the constructor hands to
 * ActionStateAttack.
 */
#pragma once
#include "game/battle/ActionStateAttack.h"
#include "game/runner/MActionStateType.h"

// The final hammer blow.
class ActionStatePlayerWinHit : public ActionStateAttack {
public:
    static constexpr float totalTime = 1.6f;
    static constexpr float executeTime = 0.5f;

    explicit ActionStatePlayerWinHit(FSMController& controller)
        : ActionStateAttack(controller, totalTime, executeTime) {}

    // A separate id lets code that reads stateId() tell this blow from other attacks.
    int stateId() const override { return MActionStateType::winHit; }
    void OnEnter(FSMState* preState) override;
    void OnExecute() override;
    void OnExit(FSMState* nextState) override;
};
