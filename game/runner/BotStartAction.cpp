/*
 * Touches on frame 1, drags 5 pixels a frame over frames 2 to 7, 30 in all, and fails at frame 90
 * if the level still does not run.
 */
#include "game/runner/BotStartAction.h"

#include "game/runner/AutoplayBot.h"

BotStartAction::BotStartAction(ZBehaviourTree& tree, AutoplayBot& bot) : BotAction(tree, bot, "BotStart") {}

BTTaskStatus BotStartAction::UpdateAction(int /*frameInterval*/) {
    if (m_Bot.LevelRunning()) return BTTaskStatus::Success;
    if (m_CurFrame == 1 && !m_Bot.Touch(true)) return BTTaskStatus::Failure;
    if (m_CurFrame > 1 && m_CurFrame <= 1 + dragFrames) m_Bot.finger().MoveBy({0, dragPixels});
    return m_CurFrame >= giveUpFrames ? BTTaskStatus::Failure : BTTaskStatus::Running;
}
