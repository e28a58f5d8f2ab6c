/*
 * Steps a state machine and makes its switches. Update runs the current state's hook, then looks
 * for a transition by sign and, failing that, by condition. Switches go through SetCurState, whose
 * hooks may themselves switch or delete, so the code rereads the current state after them and puts
 * off freeing states.
 */
#include "game/battle/FSMController.h"

#include <algorithm>
#include <iterator>

#include "game/battle/FSMState.h"
#include "game/battle/FSMTransition.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

FSMController::~FSMController() = default;

void FSMController::AddState(std::unique_ptr<FSMState> state) { m_AllStates.push_back(std::move(state)); }

bool FSMController::Owns(const FSMState* state) const {
    return std::any_of(m_AllStates.begin(), m_AllStates.end(), [&](const auto& s) { return s.get() == state; });
}

// States deleted while the machine is busy with them are freed once it is done.
class FSMController::BusyScope {
public:
    explicit BusyScope(FSMController& fsm) : m_Fsm(fsm) { ++m_Fsm.m_BusyDepth; }
    // Scopes nest: Update makes the depth 1 and a switch inside it 2. If a hook then calls Delete,
    // the states wait in m_Dropped until the depth is back to 0.
    ~BusyScope() {
        if (--m_Fsm.m_BusyDepth == 0) m_Fsm.m_Dropped.clear();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    FSMController& m_Fsm;
};

void FSMController::Update(float deltaTime) {
    BusyScope busy(*this);
    _Update(deltaTime);
    _LateUpdate(deltaTime);
}

void FSMController::_Update(float deltaTime) {
    // The first step only enters the default state, or the first one added; its Update begins with
    // the next step.
    if (!m_CurState) {
        if (m_AllStates.empty()) return;
        SetCurState(m_DefaultState ? m_DefaultState : m_AllStates.front().get());
        return;
    }
    FSMState* state = m_CurState;
    RunHook("Update", state, [&] { state->Update(deltaTime); });
    // The hook may have switched or dropped the states: go on from what is current now.
    if (!m_CurState) return;
    // A sign goes before conditions. A match uses it up even when it leads to the current state,
    // while an unmatched sign stays pending.
    if (FSMTransition* bySign = m_CurState->CheckSign(m_Sign)) {
        if (bySign->toState() != m_CurState) SetCurState(bySign->toState());
        ResetSign();
        return;
    }
    if (FSMTransition* byCondition = m_CurState->CheckTransition())
        if (byCondition->toState() != m_CurState) SetCurState(byCondition->toState());
}

void FSMController::SetCurState(FSMState* targetState) {
    if (!targetState) {
        GameDebug::LogError("DoTransition targetState == null ");
        return;
    }
    if (!Owns(targetState)) {
        GameDebug::LogError(StringFormat::Format("cannot find state:{0}", targetState->stateId()));
        return;
    }
    BusyScope busy(*this);
    FSMState* old = m_CurState;
    // The old state still counts as current during its OnExit; the target does so from before its
    // OnEnter. On the first switch there is no old state, and OnEnter gets null.
    if (old) RunHook("OnExit", old, [&] { old->OnExit(targetState); });
    m_CurState = targetState;
    RunHook("OnEnter", targetState, [&] { targetState->OnEnter(old); });
    // Unless the entry switched on again or deleted the machine, which then said so itself.
    if (m_CurState == targetState) OnStateChange(old, targetState);
}

void FSMController::Delete() {
    m_CurState = nullptr;
    m_DefaultState = nullptr;
    // A hook of one of these states may still be running, so they are moved aside rather than
    // freed.
    if (m_BusyDepth > 0) std::move(m_AllStates.begin(), m_AllStates.end(), std::back_inserter(m_Dropped));
    m_AllStates.clear();
}

std::string FSMController::HookFailure(const char* hook, const FSMState* state) {
    return StringFormat::Format("State {0} {1}", state->stateId(), hook);
}
