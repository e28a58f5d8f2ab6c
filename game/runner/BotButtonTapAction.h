#pragma once
#include <functional>

#include "game/util/BTActionNode.h"

class BotFinger;

// A tap on a screen button: the finger goes down where `touch` puts it, and lifts a frame
// later, so the button gets its press and its click as from a person. Fails when `touch`
// found nothing to press.
class BotButtonTapAction : public BTActionNode {
public:
    BotButtonTapAction(ZBehaviourTree& tree, BotFinger& finger, std::function<bool()> touch);
    void Start() override;

protected:
    BTTaskStatus UpdateAction(int frameInterval) override;

private:
    BotFinger& m_Finger;
    std::function<bool()> m_Touch;
};
