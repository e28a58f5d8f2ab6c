/*
 * Judges the end of a run and builds its result, reading the player afresh through the controller
 * on each call.
 */
#include "game/runner/KillEnemyBattleResultChecker.h"

#include <algorithm>

#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"

VR_REGISTER_COMPONENT(KillEnemyBattleResultChecker);

// A level whose player is missing cannot go on: it is over, and not won.
bool KillEnemyBattleResultChecker::battleFinished() const {
    const MBattleController* c = controller();
    const PlayerEntity* player = c ? c->me() : nullptr;
    return !player || player->fail() || player->win();
}

BattleResult KillEnemyBattleResultChecker::GetBattleResult() {
    BattleResult result;
    const MBattleController* c = controller();
    if (!c) return result;
    result.level = c->level();
    result.mapId = c->mapId();
    result.star = 3;
    if (const PlayerEntity* player = c->me()) {
        result.win = player->win();
        // Keeps the index inside the four entries of statusBonus.
        const int status = std::clamp(player->status(), 0, 3);
        // Status 2 with 3 attacks scores 30 + 10 * 3 = 60, whether the run was won or not.
        result.score = static_cast<float>(statusBonus[status] + scorePerAttack * player->attackCount);
    }
    return result;
}
