/*
 * Lifts the bot's finger and reports success in the same update, so it never stays running.
 */
#include "game/runner/BotReleaseAction.h"

#include "game/runner/AutoplayBot.h"

BotReleaseAction::BotReleaseAction(ZBehaviourTree& tree, AutoplayBot& bot) : BotAction(tree, bot, "BotRelease") {}

BTTaskStatus BotReleaseAction::UpdateAction(int /*frameInterval*/) {
    m_Bot.finger().Lift();
    return BTTaskStatus::Success;
}
