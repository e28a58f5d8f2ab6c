#pragma once
#include "game/battle/ActionStateType.h"
#include "game/battle/ProgressAction.h"

// The short reaction to a hit: the character stops and flinches.
class ActionStateByHit : public ProgressAction {
public:
    static constexpr float byHitTime = 0.2f;

    explicit ActionStateByHit(FSMController& controller, float totalTime = byHitTime)
        : ProgressAction(controller, totalTime) {}

    int stateId() const override { return ActionStateType::byHit; }
    void OnEnter(FSMState* preState) override;
};
