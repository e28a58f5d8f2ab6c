#pragma once
#include "engine/core/Component.h"

// The level count settings on the game object: levels run 1..maxLevel, their maps
// 1..loopMaxLevel.
class BattleDataConfig : public vr::Component {
    VR_COMPONENT(BattleDataConfig, vr::Component)
public:
    static void Describe(vr::TypeBuilder<BattleDataConfig>& t);

    int maxLevel = 4;
    int loopMaxLevel = 4;
};
