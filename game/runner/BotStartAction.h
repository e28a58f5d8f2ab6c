#pragma once
#include "game/runner/BotAction.h"

// Starts the level as a player does: a finger down on the pad (or the start button) and a
// short drag upwards. Succeeds once the level runs; fails when nothing took the touch or the
// level did not start, so the tree tries again.
class BotStartAction : public BotAction {
public:
    static constexpr int dragFrames = 6;
    static constexpr float dragPixels = 5;
    static constexpr int giveUpFrames = 90;

    BotStartAction(ZBehaviourTree& tree, AutoplayBot& bot);

protected:
    BTTaskStatus UpdateAction(int frameInterval) override;
};
