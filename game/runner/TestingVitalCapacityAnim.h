/*
 * Declares the bottle station, a TestingAnim whose pass and fail run the same water routine with
 * different target levels.
 */
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/runner/TestingAnim.h"

class BottleWaterCtrl;

// The bottle: a pass blows it empty, a fail leaves it half full.
class TestingVitalCapacityAnim : public TestingAnim {
    VR_COMPONENT(TestingVitalCapacityAnim, TestingAnim)
public:
    static constexpr float bubbleWait = 0.15f;
    // Water level left by a fail, on the scale where 1 is full and 0 is empty.
    static constexpr float failLevel = 0.5f;
    static constexpr float sinkDepth = -14.0f;

    static void Describe(vr::TypeBuilder<TestingVitalCapacityAnim>& t);
    void Hide() override { SinkTo(sinkDepth); }

    vr::Handle<BottleWaterCtrl> bottleWaterCtrl;

protected:
    void start() override;
    void ShowPassAnim() override;
    void ShowNotPassAnim() override;

private:
    void BlowEnd();
    vr::Routine WaterRoutine(float target);
};
