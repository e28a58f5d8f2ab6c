#pragma once
#include "engine/core/Math.h"

// Where the runner HUD sends the player's steering.
class IMBattleUI {
public:
    virtual ~IMBattleUI() = default;
    virtual void OnOptMove(vr::Vector2 offset) = 0;
    virtual void OnOptStay(vr::Vector2 pos) = 0;
    virtual void OnOptStop() = 0;
    virtual void OnOptSkill() = 0;
    virtual void OnOptAttack() = 0;
};
