/*
 * Draws a wait at each start and succeeds once the frame count reaches it.
 */
#include "game/runner/BotLookAction.h"

BotLookAction::BotLookAction(ZBehaviourTree& tree, std::function<int()> draw)
    : BTActionNode(tree), m_Draw(std::move(draw)) {
    m_Key = "BotLook";
}

void BotLookAction::Start() {
    BTActionNode::Start();
    m_CurFrame = 0;
    // Without a draw function the wait is zero, so the first update already succeeds.
    m_Frames = m_Draw ? m_Draw() : 0;
}

BTTaskStatus BotLookAction::UpdateAction(int /*frameInterval*/) {
    return m_CurFrame >= m_Frames ? BTTaskStatus::Success : BTTaskStatus::Running;
}
