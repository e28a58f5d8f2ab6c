#pragma once
#include "game/battle/ActionStateType.h"
#include "game/battle/ProgressAction.h"

// One light attack; the hit itself is the execute point, left to subclasses.
class ActionStateAttack : public ProgressAction {
public:
    static constexpr float normalActionTime = 0.2f;
    static constexpr float execuateTime = 0.1f;

    explicit ActionStateAttack(FSMController& controller, float totalTime = normalActionTime,
                               float executeTime = execuateTime)
        : ProgressAction(controller, totalTime, executeTime) {}

    int stateId() const override { return ActionStateType::attack; }
    void OnEnter(FSMState* preState) override;
};
