#pragma once
#include <functional>
#include <string>

#include "game/util/BTConditionNode.h"

// A condition of the bot's tree: holds while its test of the level does.
class BotCondition : public BTConditionNode {
public:
    BotCondition(ZBehaviourTree& tree, std::string key, std::function<bool()> test);

protected:
    bool MeetCondition() override { return m_Test && m_Test(); }

private:
    std::function<bool()> m_Test;
};
