#pragma once
#include "app/demo/BattleDemoRole.h"

// The demo's own fighter: quick, with a heavy hit.
class BattleDemoPlayer : public BattleDemoRole {
    VR_COMPONENT(BattleDemoPlayer, BattleDemoRole)
public:
    BattleDemoPlayer() : BattleDemoRole(true, 4.f, 1.7f, 30, 0.4f) {}
};
