#pragma once
#include "game/battle/ActionTransition.h"

// Out of fever once it is over; a character that is not a player leaves at once.
class Fever2IdleTransition : public ActionTransition {
public:
    using ActionTransition::ActionTransition;
    bool Meet() const override;
};
