#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/BattlePlayerData.h"

// What a battle is started with. Games derive their own (with more level settings).
class BattleData {
public:
    virtual ~BattleData() = default;

    int32_t level = 0;
    int32_t mapId = 0;
    std::vector<BattlePlayerData> players;

    // "level:{0}  mapId:{1}  players:{2}", the players as a list.
    virtual std::string ToString() const;
};
