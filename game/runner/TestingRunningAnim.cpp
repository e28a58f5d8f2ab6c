/*
 * Plays the treadmill test for a runner that passes or fails. Both outcomes first slide the player
 * to the marker and set the animation type. From there a pass runs on timers alone, while a fail
 * also waits for the player's fall callback before throwing it backwards. A missing marker is only
 * reported at start, because placing copes without one.
 */
#include "game/runner/TestingRunningAnim.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/anim/ZTransformAnim.h"
#include "game/runner/PlayerEntity.h"

VR_REGISTER_COMPONENT(TestingRunningAnim);

void TestingRunningAnim::Describe(vr::TypeBuilder<TestingRunningAnim>& t) {
    t.field("runPos", &TestingRunningAnim::runPos);
}

void TestingRunningAnim::start() {
    if (!runPos.get())
        vr::Log::error(gameObject()->name() + ": treadmill without runPos; the player is tested where it stands");
}

// Without a runPos the player stays where the step put it.
void TestingRunningAnim::PlacePlayer() {
    PlayerEntity* p = player();
    vr::Transform* target = runPos.get();
    if (p && target) transformAnim()->MoveTo(&p->transform(), target->position(), placeTime, {});
}

void TestingRunningAnim::ShowPassAnim() {
    PlacePlayer();
    SetTestingType(TestAnimType_03_Win);
    After(openDoorDelayTime, &TestingRunningAnim::OnCanOpenDoor);
    After(onEndDelayTime, &TestingRunningAnim::EndAndHide);
    ResetPlayerRotation();
    PlaySound("sound_treadmill", 0.55f);
}

void TestingRunningAnim::ShowNotPassAnim() {
    PlacePlayer();
    SetTestingType(TestAnimType_03_Fail);
    // The callback is stored on the player and may fire after this station is gone, so it holds a
    // handle and then does nothing.
    vr::Handle<TestingRunningAnim> self(this);
    player()->onFallDown = [self] {
        if (TestingRunningAnim* s = self.get()) s->FallDown();
    };
    After(onEndDelayTime, &TestingRunningAnim::OnEnd);
}

void TestingRunningAnim::EndAndHide() {
    OnEnd();
    Hide();
}

// Off the back of the belt, a little below it.
void TestingRunningAnim::FallDown() {
    PlayerEntity* p = player();
    if (!p) return;
    // A player at z 10 facing +z is sent to z 8.5 and 0.1 lower.
    const vr::Vector3 to = p->transform().position() - 1.5f * p->transform().forward() + vr::Vector3(0, -0.1f, 0);
    transformAnim()->MoveTo(&p->transform(), to, throwTime, {});
}
