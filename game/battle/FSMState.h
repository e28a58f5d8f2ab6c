#pragma once
#include <memory>
#include <vector>

class FSMController;
class FSMTransition;

// One state of an FSMController. Made through the machine's CreateState, which registers it.
// It owns its transitions; one transition may serve several states of the same machine.
class FSMState {
public:
    explicit FSMState(FSMController& controller) : m_Controller(&controller) {}
    virtual ~FSMState();
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    FSMController* controller() const { return m_Controller; }
    const std::vector<std::shared_ptr<FSMTransition>>& transitions() const { return m_Transitions; }

    // Appends the transition and makes this state its from-state; one without to-state is
    // refused with an error (then null).
    FSMTransition* AddTransition(std::shared_ptr<FSMTransition> transition);
    // The first transition, in the order added, whose condition holds; else null.
    FSMTransition* CheckTransition() const;
    // The first transition, in the order added, that takes `sign`; else null.
    FSMTransition* CheckSign(int sign) const;

    virtual int stateId() const = 0;
    virtual void OnEnter(FSMState* /*preState*/) {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void OnExit(FSMState* /*nextState*/) {}

private:
    FSMController* m_Controller;
    std::vector<std::shared_ptr<FSMTransition>> m_Transitions;
};
