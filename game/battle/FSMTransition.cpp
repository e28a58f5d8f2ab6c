/*
 * Links a transition to its end states and finds the machine through them; the state pointers are
 * borrowed, and either may be null.
 */
#include "game/battle/FSMTransition.h"

#include "game/battle/FSMState.h"
#include "game/util/GameDebug.h"

void FSMTransition::Init(FSMState* fromState, FSMState* toState) {
    m_FromState = fromState;
    m_ToState = toState;
    if (!fromState && !toState) GameDebug::LogError("fromState == null && toState == null");
}

FSMController* FSMTransition::controller() const {
    if (m_FromState) return m_FromState->controller();
    return m_ToState ? m_ToState->controller() : nullptr;
}
