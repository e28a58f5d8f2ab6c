/*
 * Plays the barbell test as a chain: StartLift hooks the player's two callbacks, Lift puts the bar
 * in the hands, Release turns it into a loose body, and AfterDrop ends the test. A fallback timer
 * stands behind each callback. m_Lifted and m_Released let each step take effect once, whichever
 * of callback and timer comes first.
 */
#include "game/runner/TestingWeightliftingAnim.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/runner/PlayerEntity.h"

VR_REGISTER_COMPONENT(TestingWeightliftingAnim);

void TestingWeightliftingAnim::Describe(vr::TypeBuilder<TestingWeightliftingAnim>& t) {
    t.field("weightTrans", &TestingWeightliftingAnim::weightTrans);
}

void TestingWeightliftingAnim::start() {
    if (!weightTrans.get())
        vr::Log::error(gameObject()->name() + ": barbell station without weightTrans; the test plays without it");
}

void TestingWeightliftingAnim::ShowPassAnim() {
    vr::Log::info("weight lift");
    SetTestingType(TestAnimType_01_Win);
    StartLift();
    PlaySound("sound_attack", 0.3f);
}

void TestingWeightliftingAnim::ShowNotPassAnim() {
    SetTestingType(TestAnimType_01_Fail);
    StartLift();
}

void TestingWeightliftingAnim::StartLift() {
    // Both callbacks stay on the player and may outlive the station, so they reach it through a
    // handle.
    vr::Handle<TestingWeightliftingAnim> self(this);
    player()->onWeightLift = [self] {
        if (TestingWeightliftingAnim* s = self.get()) s->Lift();
    };
    player()->onWeightRelease = [self] {
        if (TestingWeightliftingAnim* s = self.get()) s->Release();
    };
    After(eventTimeout, &TestingWeightliftingAnim::LiftIfMissed);
}

void TestingWeightliftingAnim::LiftIfMissed() {
    if (m_Lifted || ended()) return;
    vr::Log::warning(gameObject()->name() + ": no OnWeightLift from the player's clip; lifting anyway");
    Lift();
}

void TestingWeightliftingAnim::ReleaseIfMissed() {
    if (m_Released || ended()) return;
    vr::Log::warning(gameObject()->name() + ": no OnWeightRelease from the player's clip; dropping anyway");
    Release();
}

// Into the hands: the lift anchor goes to the hands' bone, the barbell under it.
void TestingWeightliftingAnim::Lift() {
    if (m_Lifted) return;
    m_Lifted = true;
    PlayerEntity* p = player();
    vr::Transform* anchor = p ? p->weightliftPos() : nullptr;
    // The hammer position serves only to find the hands' bone, its parent. Without it the bar
    // still goes to the anchor, and the timers below start in any case, so the test goes on.
    vr::Transform* hands = p && p->hammerPos() ? p->hammerPos()->parent() : nullptr;
    vr::Transform* bar = weightTrans.get();
    if (anchor && hands) anchor->setParent(hands);
    if (anchor && bar) {
        bar->setParent(anchor, false);
        // Clearing the local pose puts the bar exactly on the anchor, wherever it lay before.
        bar->setLocalPosition({0, 0, 0});
        bar->setLocalRotation(vr::Quaternion(1, 0, 0, 0));
    }
    After(openDoorDelayTime, &TestingWeightliftingAnim::OnCanOpenDoor);
    // This wait counts from the lift, not from the start of the test: if both events are missed,
    // the drop comes after about 3 + 3 = 6 seconds.
    After(eventTimeout, &TestingWeightliftingAnim::ReleaseIfMissed);
}

void TestingWeightliftingAnim::Release() {
    if (m_Released) return;
    // A release that comes first still needs the lift, which schedules the door. The fallback
    // timer that Lift starts then finds m_Released set and returns.
    if (!m_Lifted) Lift();
    m_Released = true;
    if (vr::Transform* bar = weightTrans.get()) {
        // The bar leaves the hands for the station, so switching the station off in AfterDrop
        // takes the bar with it.
        bar->setParent(&transform());
        auto* body = bar->gameObject()->getComponent<vr::Rigidbody>();
        if (!body) body = bar->gameObject()->addComponent<vr::Rigidbody>();
        body->setMass(barbellMass);
        // Must come before the push, because a kinematic body does not respond to forces. An
        // impulse of 2 on a mass of 5 adds a speed of 0.4 along the player's heading.
        body->setIsKinematic(false);
        if (PlayerEntity* p = player()) body->addForce(dropImpulse * p->transform().forward(), vr::ForceMode::Impulse);
        // A trigger collider would let the bar fall through the ground.
        if (auto* col = bar->gameObject()->getComponentInChildren<vr::Collider>()) col->setIsTrigger(false);
        bar->gameObject()->setLayer(vr::Layers::nameToLayer("Ignore Raycast"));
    }
    After(onEndDelayTime, &TestingWeightliftingAnim::AfterDrop);
}

// A pass takes the station (and the barbell) away once the barbell is down.
void TestingWeightliftingAnim::AfterDrop() {
    // Without a barbell the station stays active; OnEnd follows either way.
    if (passed() && weightTrans.get()) gameObject()->setActive(false);
    OnEnd();
}
