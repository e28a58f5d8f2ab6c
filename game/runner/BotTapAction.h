#pragma once
#include "game/runner/BotAction.h"

// One press of the attack, then a pause as a thumb needs between presses.
class BotTapAction : public BotAction {
public:
    static constexpr int paceFrames = 8;

    BotTapAction(ZBehaviourTree& tree, AutoplayBot& bot);
    void Start() override;

protected:
    BTTaskStatus UpdateAction(int frameInterval) override;
};
