/*
 * Plays the bottle test: the animation type is set, a routine lowers the water, and timers end the
 * test. A pass drains to 0 and opens the door after the door delay, while a fail stops at
 * failLevel. The water control is optional and is fetched from its handle again at each use, since
 * it can disappear while the routine is suspended.
 */
#include "game/runner/TestingVitalCapacityAnim.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/runner/BottleWaterCtrl.h"

VR_REGISTER_COMPONENT(TestingVitalCapacityAnim);

void TestingVitalCapacityAnim::Describe(vr::TypeBuilder<TestingVitalCapacityAnim>& t) {
    t.field("bottleWaterCtrl", &TestingVitalCapacityAnim::bottleWaterCtrl);
}

void TestingVitalCapacityAnim::start() {
    if (!bottleWaterCtrl.get()) bottleWaterCtrl = gameObject()->getComponentInChildren<BottleWaterCtrl>(true);
    if (!bottleWaterCtrl.get())
        vr::Log::error(gameObject()->name() + ": bottle station without its water; the test plays without it");
}

void TestingVitalCapacityAnim::ShowPassAnim() {
    vr::Log::info("准备测肺活量:" + gameObject()->name());
    SetTestingType(TestAnimType_02_Win);
    startRoutine(WaterRoutine(0));
    After(openDoorDelayTime, &TestingVitalCapacityAnim::BlowEnd);
    After(onEndDelayTime, &TestingVitalCapacityAnim::OnEnd);
}

void TestingVitalCapacityAnim::ShowNotPassAnim() {
    SetTestingType(TestAnimType_02_Fail);
    startRoutine(WaterRoutine(failLevel));
    After(onEndDelayTime, &TestingVitalCapacityAnim::OnEnd);
}

void TestingVitalCapacityAnim::BlowEnd() {
    OnCanOpenDoor();
    Hide();
}

// The water falls from full to the target over the door delay; the routine dies with the station.
vr::Routine TestingVitalCapacityAnim::WaterRoutine(float target) {
    co_await vr::realSeconds(bubbleWait);
    PlaySound("sound_bubbles", 1);
    float timer = 0;
    // Keeps the division below finite: a delay of zero gives a span of 0.001, so the water reaches
    // its target within a frame or so.
    const float span = std::max(openDoorDelayTime, 1e-3f);
    while (timer < span) {
        timer += vr::Time::deltaTime();
        co_await vr::nextFrame();
        // The last step usually overshoots the span, so the ratio is capped at 1 and the level
        // ends exactly on the target. With a target of 0.5 and a span of 2, the level is 0.75 at
        // timer 1 and 0.5 at the end.
        if (BottleWaterCtrl* bottle = bottleWaterCtrl.get())
            bottle->SetValue(glm::mix(1.f, target, std::min(timer / span, 1.f)));
    }
    co_await vr::realSeconds(bubbleWait);
    if (BottleWaterCtrl* bottle = bottleWaterCtrl.get()) bottle->HideBubbles();
}
