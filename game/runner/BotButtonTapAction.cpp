/*
 * Presses on frame 1 and lifts on the next update, which ends the tap with success.
 */
#include "game/runner/BotButtonTapAction.h"

#include "game/runner/BotFinger.h"

BotButtonTapAction::BotButtonTapAction(ZBehaviourTree& tree, BotFinger& finger, std::function<bool()> touch)
    : BTActionNode(tree), m_Finger(finger), m_Touch(std::move(touch)) {
    m_Key = "BotButtonTap";
}

void BotButtonTapAction::Start() {
    BTActionNode::Start();
    m_CurFrame = 0;
}

BTTaskStatus BotButtonTapAction::UpdateAction(int /*frameInterval*/) {
    // An empty or refused touch fails at once, without reaching the lift below.
    if (m_CurFrame == 1) return m_Touch && m_Touch() ? BTTaskStatus::Running : BTTaskStatus::Failure;
    m_Finger.Lift();
    return BTTaskStatus::Success;
}
