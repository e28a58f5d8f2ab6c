/*
 * Registers the component and describes its two level limits to the engine.
 */
#include "game/battle/BattleDataConfig.h"

VR_REGISTER_COMPONENT(BattleDataConfig);

void BattleDataConfig::Describe(vr::TypeBuilder<BattleDataConfig>& t) {
    t.field("maxLevel", &BattleDataConfig::maxLevel).field("loopMaxLevel", &BattleDataConfig::loopMaxLevel);
}
