#pragma once
#include "game/runner/BattleResultChecker.h"

// Over once the player has failed or won; scores the player's status and its attacks.
class KillEnemyBattleResultChecker : public BattleResultChecker {
    VR_COMPONENT(KillEnemyBattleResultChecker, BattleResultChecker)
public:
    static constexpr int scorePerAttack = 10;
    // Indexed by health status, sick first.
    static constexpr int statusBonus[4] = {10, 20, 30, 50};

    bool battleFinished() const override;
    BattleResult GetBattleResult() override;
};
