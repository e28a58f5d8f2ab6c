/*
 * Builds a one-line text from the level, map and player list.
 */
#include "game/battle/BattleData.h"

#include "game/util/GameDebug.h"

std::string BattleData::ToString() const {
    return "level:" + std::to_string(level) + "  mapId:" + std::to_string(mapId) +
           "  players:" + GameDebug::GetListStr(players);
}
