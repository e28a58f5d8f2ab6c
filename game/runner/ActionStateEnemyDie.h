#pragma once
#include "game/battle/ActionStateDie.h"

class EnemyEntity;

// A beaten enemy: its body turns solid and falls free, a plain enemy is knocked ahead along
// the track, and the body goes away 3 s later.
class ActionStateEnemyDie : public ActionStateDie {
public:
    static constexpr float hideDelay = 3;
    // The knock ahead: a random power in this range over (weight × 0.05), spent in 0.2 s.
    static constexpr float minKnock = 250, maxKnock = 500;
    static constexpr float knockSteps = 12;

    using ActionStateDie::ActionStateDie;

    void OnEnter(FSMState* preState) override;

private:
    static void FreeBody(EnemyEntity& enemy);
    static void Knock(EnemyEntity& enemy);
    static void HideLater(EnemyEntity& enemy);
};
