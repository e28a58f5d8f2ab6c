/*
 * Measures a timed action's progress and fires its execute hook once per entry.
 */
#include "game/battle/ProgressAction.h"

#include <algorithm>
#include <string>

#include "engine/core/Guard.h"

float ProgressAction::progress() const {
    if (m_TotalTime <= 0) return 1;
    return std::min(curTime() / m_TotalTime, 1.f);
}

void ProgressAction::OnEnter(FSMState* preState) {
    ActionState::OnEnter(preState);
    m_HasExecuted = false;
}

void ProgressAction::Update(float deltaTime) {
    if (!m_HasExecuted && curTime() >= m_ExecuteTime) {
        // Set before the call, so an OnExecute that fails is not repeated on the next update.
        m_HasExecuted = true;
        vr::guarded([&] { return "State " + std::to_string(stateId()) + " OnExecute"; }, [&] { OnExecute(); });
    }
    _Update(deltaTime);
}
