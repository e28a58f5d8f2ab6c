#pragma once
#include "app/demo/BattleDemoRole.h"

// A slow couch-potato that pokes back.
class BattleDemoEnemy : public BattleDemoRole {
    VR_COMPONENT(BattleDemoEnemy, BattleDemoRole)
public:
    BattleDemoEnemy() : BattleDemoRole(false, 1.2f, 1.5f, 6, 1.3f) {}
};
