#pragma once
#include "game/battle/ActionStateDie.h"

// The demo's death: the ragdoll falls and the fighter stops taking up room.
class BattleDemoDie : public ActionStateDie {
public:
    using ActionStateDie::ActionStateDie;
    void OnEnter(FSMState* preState) override;
};
