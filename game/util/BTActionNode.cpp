/*
 * Counts frames for a started action and turns its first Success or Failure into a single Exit.
 */
#include "game/util/BTActionNode.h"

#include "game/util/GameDebug.h"

void BTActionNode::Exit() {
    m_State = BTNodeState::Complete;
    OnExit();
}

void BTActionNode::End() {
    m_State = BTNodeState::HasNotStart;
    OnExit();
}

BTTaskStatus BTActionNode::_Update(int frameInterval) {
    if (m_State == BTNodeState::HasNotStart) return BTTaskStatus::Inactive;
    m_CurFrame += frameInterval;
    const BTTaskStatus r = UpdateAction(frameInterval);
    // An action that called Exit inside UpdateAction is already Complete here, so OnExit does not
    // run twice.
    if (m_State != BTNodeState::Complete && (r == BTTaskStatus::Success || r == BTTaskStatus::Failure)) {
        GameDebug::Log("action  " + m_Key + " complete  status:" + ToString(r) + "  m_CurFrame:" + std::to_string(m_CurFrame));
        Exit();
    }
    return r;
}
