#pragma once
#include <string>

#include "game/util/BTActionNode.h"

class AutoplayBot;

// Base of the bot's actions: each acts through the bot that owns the tree, and counts its
// frames afresh at every start.
class BotAction : public BTActionNode {
public:
    BotAction(ZBehaviourTree& tree, AutoplayBot& bot, std::string key);
    void Start() override;

protected:
    AutoplayBot& m_Bot;
};
