/*
 * Presses once in Start, after the base class's own Start, then lets updates run until frame 8
 * before succeeding.
 */
#include "game/runner/BotTapAction.h"

#include "game/runner/AutoplayBot.h"

BotTapAction::BotTapAction(ZBehaviourTree& tree, AutoplayBot& bot) : BotAction(tree, bot, "BotTap") {}

void BotTapAction::Start() {
    BotAction::Start();
    m_Bot.TapAttack();
}

BTTaskStatus BotTapAction::UpdateAction(int /*frameInterval*/) {
    return m_CurFrame >= paceFrames ? BTTaskStatus::Success : BTTaskStatus::Running;
}
