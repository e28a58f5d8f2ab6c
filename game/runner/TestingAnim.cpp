/*
 * Holds the shared course of a finish test, while derived stations supply the animations.
 * OnTriggerPlayer stores the player and both callbacks, puts the player into the testing pose and
 * starts the pass or fail branch. The station then calls OnCanOpenDoor and OnEnd when its
 * animation gets there, and until the end update keeps the player's rotation fixed. A station runs
 * one test only, as the started and ended flags are not reset.
 */
#include "game/runner/TestingAnim.h"

#include "engine/core/SceneObject.h"
#include "game/anim/ZTransformAnim.h"
#include "game/role/ZRoleAnim.h"
#include "game/role/ZRoleCtrl.h"
#include "game/runner/MActionStateType.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/RunnerSound.h"
#include "game/runner/TrackContact.h"
#include "game/util/DoActionDelay.h"

void TestingAnim::Describe(vr::TypeBuilder<TestingAnim>& t) {
    t.field("openDoorDelayTime", &TestingAnim::openDoorDelayTime).field("onEndDelayTime", &TestingAnim::onEndDelayTime);
}

void TestingAnim::awake() {
    openDoorDelayTime = TrackContact::Checked("TestingAnim", "openDoorDelayTime", openDoorDelayTime, 0.6f);
    onEndDelayTime = TrackContact::Checked("TestingAnim", "onEndDelayTime", onEndDelayTime, 0.6f);
}

void TestingAnim::OnTriggerPlayer(PlayerEntity* player, bool passed, std::function<void()> onCanOpenDoor,
                                  std::function<void()> onEnd) {
    if (!player || m_Started) return;
    m_Started = true;
    // Player, callbacks and result must be stored before the branch below, since the station's
    // steps read them through SetTestingType, OnCanOpenDoor and OnEnd.
    m_Player = player;
    m_OnCanOpenDoor = std::move(onCanOpenDoor);
    m_OnEnd = std::move(onEnd);
    m_Passed = passed;
    if (ZRoleAnim* a = player->anim()) a->SetAnimatorTrigger("Testing");
    player->InputActionSign(MActionStateType::winPrepare);
    if (passed)
        ShowPassAnim();
    else
        ShowNotPassAnim();
}

void TestingAnim::OnCanOpenDoor() {
    // Stations may call this in either branch; after a failed test the door callback is not run.
    if (m_Passed && m_OnCanOpenDoor) m_OnCanOpenDoor();
}

void TestingAnim::OnEnd() {
    // Guards the step's end against being reported twice if several paths of a station lead here.
    if (m_Ended) return;
    m_Ended = true;
    if (PlayerEntity* p = m_Player.get()) {
        // These hooks belong to the test; left set, they could call into the station after it is
        // over.
        p->onFallDown = nullptr;
        p->onWeightLift = nullptr;
        p->onWeightRelease = nullptr;
        p->InputActionSign(MActionStateType::idle);
    }
    // Moved into a local first, so the callback and what it captured stay alive while it runs,
    // even if it destroys this station.
    if (auto end = std::move(m_OnEnd)) end();
}

void TestingAnim::update() {
    // Before a test starts there is no player, and the reset below returns at once.
    if (m_Ended || !HoldsPlayer()) return;
    ResetPlayerRotation();
}

void TestingAnim::ResetPlayerRotation() const {
    PlayerEntity* p = m_Player.get();
    if (!p) return;
    p->transform().setLocalRotation(vr::Quaternion(1, 0, 0, 0));
    // The model has a rotation of its own under the player, so both are set to identity; resetting
    // one alone could leave the figure turned.
    if (ZRoleCtrl* model = p->rc()) model->transform().setLocalRotation(vr::Quaternion(1, 0, 0, 0));
}

void TestingAnim::SetTestingType(float type) const {
    if (PlayerEntity* p = m_Player.get())
        if (ZRoleAnim* a = p->anim()) a->SetAnimatorFloat(animType_param, type);
}

// Straight down where it stands, whatever it stands on.
void TestingAnim::SinkTo(float depth) {
    vr::Vector3 to = transform().localPosition();
    // The depth is a target local height, not a distance: from 0.5 with a depth of -2 the station
    // ends at -2, having moved 2.5.
    to.y = depth;
    if (ZTransformAnim* anim = transformAnim()) anim->MoveTo(&transform(), to, sinkTime, {}, true);
}

void TestingAnim::PlaySound(const char* name, float volume) const {
    RunnerSound::Play(*this, name, transform().position(), volume);
}

ZTransformAnim* TestingAnim::transformAnim() {
    if (!m_ZTransformAnim.get()) m_ZTransformAnim = gameObject()->addComponent<ZTransformAnim>();
    return m_ZTransformAnim.get();
}

void TestingAnim::Later(float delay, std::function<void()> action) {
    // The delay is not tied to this station, so the action must check for itself that the station
    // still exists, as After does with its handle.
    DoActionDelay::DelayAction(delay, std::move(action));
}

PlayerEntity* TestingAnim::player() const { return m_Player.get(); }
