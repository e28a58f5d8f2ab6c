#pragma once
#include "game/battle/BattleData.h"

// The runner's battle data: whether the level number is played for the first time.
class GameBattleData : public BattleData {
public:
    bool firstTimeLevelGame = true;
};
