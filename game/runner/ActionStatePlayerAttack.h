#pragma once
#include "game/battle/ActionStateAttack.h"

// The player's swing at what it ran into: an invincible player kills an enemy or breaks a
// block; anyone else bounces off a block and loses a quarter of the health scale. The boss
// takes a quarter of the player's weight.
class ActionStatePlayerAttack : public ActionStateAttack {
public:
    static constexpr float totalTime = 0.6f;
    static constexpr float executeTime = 0.28f;

    explicit ActionStatePlayerAttack(FSMController& controller)
        : ActionStateAttack(controller, totalTime, executeTime) {}

    void OnEnter(FSMState* preState) override;
    void OnExecute() override;
    void OnExit(FSMState* nextState) override;
};
