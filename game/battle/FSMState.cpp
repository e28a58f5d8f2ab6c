/*
 * Holds a state's outgoing transitions and finds the one to take, by condition or by sign. They
 * are tried in the order added, so the earlier of two that both apply wins.
 */
#include "game/battle/FSMState.h"

#include "game/battle/FSMTransition.h"
#include "game/util/GameDebug.h"

FSMState::~FSMState() = default;

FSMTransition* FSMState::AddTransition(std::shared_ptr<FSMTransition> transition) {
    // A transition without a target is refused here, since the machine reads the target of
    // whichever one is found.
    if (!transition || !transition->toState()) {
        GameDebug::LogError("toState == null");
        return nullptr;
    }
    // Overrides the from-state the transition was built with.
    transition->setFromState(this);
    m_Transitions.push_back(std::move(transition));
    return m_Transitions.back().get();
}

FSMTransition* FSMState::CheckTransition() const {
    for (const auto& transition : m_Transitions)
        if (transition->Meet()) return transition.get();
    return nullptr;
}

FSMTransition* FSMState::CheckSign(int sign) const {
    for (const auto& transition : m_Transitions)
        if (transition->MeetSign(sign)) return transition.get();
    return nullptr;
}
