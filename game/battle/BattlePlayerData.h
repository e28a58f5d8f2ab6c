#pragma once
#include <cstdint>
#include <string>

// One player taking part in a battle.
struct BattlePlayerData {
    int64_t playerId = 0;
    std::string name;
    int32_t roleId = 0;

    // "Id:{0}  roleId:{1}"
    std::string ToString() const;
};
