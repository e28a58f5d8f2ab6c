#pragma once
#include "game/battle/ActionState.h"

// The any state of an action machine: never entered by a step, it holds the transitions
// that every state shares.
class AnyState : public ActionState {
public:
    static constexpr int Id = -1;
    using ActionState::ActionState;

    int stateId() const override { return Id; }
    void OnExit(FSMState* nextState) override;
};
