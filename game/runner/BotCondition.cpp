/*
 * Takes over the key and the test that MeetCondition calls.
 */
#include "game/runner/BotCondition.h"

BotCondition::BotCondition(ZBehaviourTree& tree, std::string key, std::function<bool()> test)
    : BTConditionNode(tree), m_Test(std::move(test)) {
    m_Key = std::move(key);
}
