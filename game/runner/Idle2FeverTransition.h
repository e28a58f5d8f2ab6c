#pragma once
#include "game/battle/ActionTransition.h"

// Into fever while the player is in fever.
class Idle2FeverTransition : public ActionTransition {
public:
    using ActionTransition::ActionTransition;
    bool Meet() const override;
};
