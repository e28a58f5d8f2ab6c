#pragma once
#include "game/battle/ActionTransition.h"

// Taken when the pending sign is this transition's sign.
class SignTransition : public ActionTransition {
public:
    SignTransition(int sign, FSMState* toState) : ActionTransition(toState), m_Sign(sign) {}

    int sign() const { return m_Sign; }
    bool MeetSign(int sign) const override { return sign == m_Sign; }

private:
    int m_Sign;
};
