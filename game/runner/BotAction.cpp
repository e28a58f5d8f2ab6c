/*
 * Names the action and sets its frame count back to zero at each start.
 */
#include "game/runner/BotAction.h"

BotAction::BotAction(ZBehaviourTree& tree, AutoplayBot& bot, std::string key) : BTActionNode(tree), m_Bot(bot) {
    m_Key = std::move(key);
}

void BotAction::Start() {
    BTActionNode::Start();
    m_CurFrame = 0;
}
