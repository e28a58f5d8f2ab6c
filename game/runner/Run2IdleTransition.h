#pragma once
#include "game/battle/ActionTransition.h"

// Back to standing once the player is no longer asked to move.
class Run2IdleTransition : public ActionTransition {
public:
    using ActionTransition::ActionTransition;
    bool Meet() const override;
};
