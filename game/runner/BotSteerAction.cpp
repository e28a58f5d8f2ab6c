/*
 * Passes each update to the bot's SteerFrame and reports Running, so the tree has to end it.
 */
#include "game/runner/BotSteerAction.h"

#include "game/runner/AutoplayBot.h"

BotSteerAction::BotSteerAction(ZBehaviourTree& tree, AutoplayBot& bot) : BotAction(tree, bot, "BotSteer") {}

BTTaskStatus BotSteerAction::UpdateAction(int /*frameInterval*/) {
    m_Bot.SteerFrame();
    return BTTaskStatus::Running;
}
