/*
 * Starts the idle animation on entry and, while the info log is on, records which state the
 * character came from and which one follows.
 */
#include "game/battle/ActionStateIdle.h"

#include "game/role/ZRoleAnim.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

namespace {
// Accepts null, so a change without a neighbouring state can be logged too.
std::string IdOf(const FSMState* state) { return state ? std::to_string(state->stateId()) : std::string(); }
} // namespace

void ActionStateIdle::OnEnter(FSMState* preState) {
    ActionState::OnEnter(preState);
    if (ZRoleAnim* anim = roleAnim()) anim->Idle();
    // Tested first so that no text is built while the info log is off.
    if (GameDebug::InfoEnabled()) GameDebug::LogShowy(StringFormat::Format("Idle Enter preState:{0}", IdOf(preState)));
}

void ActionStateIdle::OnExit(FSMState* nextState) {
    if (GameDebug::InfoEnabled())
        GameDebug::LogShowy(StringFormat::Format("Idle Exit  nextState:{0}", IdOf(nextState)));
}
