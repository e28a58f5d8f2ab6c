/*
 * Binds the attack id to SignTransition as its sign and adds no condition of its own.
 */
#pragma once
#include "game/battle/ActionStateType.h"
#include "game/battle/SignTransition.h"

// To attack on sign 3.
class Any2AttackTransition : public SignTransition {
public:
    explicit Any2AttackTransition(FSMState* toState) : SignTransition(ActionStateType::attack, toState) {}
};
