#pragma once

class FSMController;
class FSMState;

// A way out of a state: a condition tested every step (Meet) or an input sign (MeetSign).
// The base meets neither.
class FSMTransition {
public:
    FSMTransition() = default;
    explicit FSMTransition(FSMState* toState) { Init(nullptr, toState); }
    FSMTransition(FSMState* fromState, FSMState* toState) { Init(fromState, toState); }
    virtual ~FSMTransition() = default;

    void Init(FSMState* fromState, FSMState* toState);

    FSMState* fromState() const { return m_FromState; }
    void setFromState(FSMState* state) { m_FromState = state; }
    virtual FSMState* toState() const { return m_ToState; }
    // The machine of the from-state, else of the to-state.
    FSMController* controller() const;

    virtual bool Meet() const { return false; }
    virtual bool MeetSign(int /*sign*/) const { return false; }

private:
    FSMState* m_FromState = nullptr;
    FSMState* m_ToState = nullptr;
};
