#pragma once
#include "game/battle/ActionTransition.h"

// Off running once the player is asked to move.
class Idle2RunTransition : public ActionTransition {
public:
    using ActionTransition::ActionTransition;
    bool Meet() const override;
};
