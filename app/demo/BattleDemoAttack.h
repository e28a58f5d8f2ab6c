#pragma once
#include "game/battle/ActionStateAttack.h"

// The demo's attack: the blow lands at the execute point.
class BattleDemoAttack : public ActionStateAttack {
public:
    using ActionStateAttack::ActionStateAttack;
    void OnExecute() override;
};
