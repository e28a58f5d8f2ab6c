#pragma once
#include "game/runner/BotAction.h"

// Lifts the finger: the level is over, or (without steering) it has started.
class BotReleaseAction : public BotAction {
public:
    BotReleaseAction(ZBehaviourTree& tree, AutoplayBot& bot);

protected:
    BTTaskStatus UpdateAction(int frameInterval) override;
};
