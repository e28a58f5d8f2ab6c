#pragma once
#include "game/battle/ActionStateDie.h"

// The player is dead: the HUD drops its info and the track stops half a second later.
class ActionStatePlayerDie : public ActionStateDie {
public:
    static constexpr float stopMoveDelay = 0.5f;
    using ActionStateDie::ActionStateDie;

    void OnEnter(FSMState* preState) override;
};
