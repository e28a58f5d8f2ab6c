#pragma once
#include <cstdint>
#include <string>

// The local player's share of a battle's result.
struct BattleResultUser {
    int64_t userId = 0;
    std::string name;
    int32_t roleId = 0;
    int32_t skinIndex = 0;
    int32_t lv = 0;
    int32_t getCoin = 0;
    int32_t getDiamond = 0;
};
