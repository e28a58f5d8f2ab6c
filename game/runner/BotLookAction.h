#pragma once
#include <functional>

#include "game/util/BTActionNode.h"

// A look before the bot's next tap: waits a number of frames drawn afresh at each start, so
// the bot's pace varies as a person's does, yet replays with its seed.
class BotLookAction : public BTActionNode {
public:
    BotLookAction(ZBehaviourTree& tree, std::function<int()> draw);
    void Start() override;

protected:
    BTTaskStatus UpdateAction(int frameInterval) override;

private:
    std::function<int()> m_Draw;
    int m_Frames = 0;
};
