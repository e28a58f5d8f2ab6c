#pragma once
#include "game/runner/BotAction.h"

// Steers for the best route every frame while the level runs; never ends by itself.
class BotSteerAction : public BotAction {
public:
    BotSteerAction(ZBehaviourTree& tree, AutoplayBot& bot);

protected:
    BTTaskStatus UpdateAction(int frameInterval) override;
};
