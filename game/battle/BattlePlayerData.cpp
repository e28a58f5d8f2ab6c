/*
 * Formats a player's two ids as one line of text.
 */
#include "game/battle/BattlePlayerData.h"

std::string BattlePlayerData::ToString() const {
    return "Id:" + std::to_string(playerId) + "  roleId:" + std::to_string(roleId);
}
