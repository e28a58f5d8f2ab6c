/*
 * Opening sets the animator's bool, marks the door opened and plays a sound at its position.
 */
#include "game/runner/EndDoor.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/runner/RunnerSound.h"

VR_REGISTER_COMPONENT(EndDoor);

void EndDoor::Describe(vr::TypeBuilder<EndDoor>& t) { t.field("doorAnim", &EndDoor::doorAnim); }

void EndDoor::awake() {
    if (!doorAnim.get()) doorAnim = gameObject()->getComponent<vr::Animator>();
}

void EndDoor::Open() {
    vr::Animator* anim = doorAnim.get();
    // Without an animator the door does not count as opened and stays silent.
    if (!anim) return;
    m_Opened = true;
    anim->setBool("Open", true);
    RunnerSound::Play(*this, "sound_opendoor", transform().position(), 0.8f);
}
