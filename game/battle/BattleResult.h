#pragma once
#include <cstdint>

#include "game/battle/BattleResultUser.h"

// What a finished battle reports; the game's controller fills it in.
struct BattleResult {
    int32_t level = 0;
    int32_t mapId = 0;
    // In this game the coins won.
    float score = 0;
    bool win = false;
    int32_t star = 0;
    BattleResultUser me;
};
