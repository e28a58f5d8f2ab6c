#pragma once
#include "game/battle/ActionTransition.h"

class ProgressAction;

// Leaves a progress action once it is finished.
class ProgressActionTransition : public ActionTransition {
public:
    ProgressActionTransition(ProgressAction* fromState, FSMState* toState);

    bool Meet() const override;
};
