/*
 * Drives the root node tick by tick and moves the tree between its states, telling the listener
 * about each change. A root result of Success or Failure completes the tree, which by default
 * restarts at once, so Update can return a final result while the state is Running again. OnStart
 * comes with the first tick alone, since a restart goes straight to Running.
 */
#include "game/util/ZBehaviourTree.h"

#include "game/util/GameDebug.h"

BTTaskStatus ZBehaviourTree::Update(int frameInterval) {
    if (!m_RootNode || m_State == BTTreeState::Complete) return BTTaskStatus::Success;
    if (m_State == BTTreeState::Pause) return BTTaskStatus::Inactive;
    if (m_State == BTTreeState::HasNotStart) {
        m_State = BTTreeState::Running;
        if (listener) listener->OnStart(*this);
    }
    BTTaskStatus r;
    try {
        r = m_RootNode->Update(frameInterval);
    } catch (const std::exception& e) {
        GameDebug::LogException(e);
        r = BTTaskStatus::Failure;
    } catch (...) {
        GameDebug::LogError("behaviour tree " + m_Key + ": unknown failure");
        r = BTTaskStatus::Failure;
    }
    if (r == BTTaskStatus::Success || r == BTTaskStatus::Failure) Complete(r);
    return r;
}

void ZBehaviourTree::Complete(BTTaskStatus state) {
    m_State = BTTreeState::Complete;
    OnComplete(state);
    if (listener) listener->OnComplete(*this);
    if (isRestartOnComplete) Restart();
}

void ZBehaviourTree::Restart() {
    m_State = BTTreeState::Running;
    _mCurRunningBtActionNode.reset();
    if (listener) listener->OnRestart(*this);
    OnRestart();
}

void ZBehaviourTree::OnRestart() {
    if (m_RootNode) m_RootNode->Reset();
}

void ZBehaviourTree::Pause() {
    m_State = BTTreeState::Pause;
    if (listener) listener->OnPause(*this);
}

void ZBehaviourTree::Resume() {
    // Update treats Resume like Running: it ticks the root without calling OnStart.
    m_State = BTTreeState::Resume;
    if (listener) listener->OnResume(*this);
}
