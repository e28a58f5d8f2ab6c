#pragma once
#include "game/runner/ActionStateRun.h"

// Running in fever: the fever run animation instead of the plain one.
class ActionStatePlayerFever : public ActionStateRun {
public:
    using ActionStateRun::ActionStateRun;

    int stateId() const override { return MActionStateType::fever; }
    void Update(float deltaTime) override;
    void OnExit(FSMState* nextState) override;
};
