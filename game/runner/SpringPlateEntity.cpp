/*
 * Launches the first player that touches the plate, then plays the plate's animation and sound;
 * m_Triggered makes every later contact a no-op.
 */
#include "game/runner/SpringPlateEntity.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/RunnerSound.h"
#include "game/runner/TrackContact.h"

VR_REGISTER_COMPONENT(SpringPlateEntity);

void SpringPlateEntity::Describe(vr::TypeBuilder<SpringPlateEntity>& t) { t.field("power", &SpringPlateEntity::power); }

void SpringPlateEntity::awake() { power = TrackContact::Checked("SpringPlateEntity", "power", power, 25); }

void SpringPlateEntity::start() {
    m_Anim = gameObject()->getComponentInChildren<vr::Animator>();
    JoinTrack(*this);
}

void SpringPlateEntity::onTriggerEnter(vr::Collider& other) {
    if (m_Triggered) return;
    PlayerEntity* player = TrackContact::PlayerOf(other);
    if (!player) return;
    // Set only once a player is found, so other colliders do not use up the spring.
    m_Triggered = true;
    // The sum is not normalised here: with a level forward of length 1 it points about 35 degrees
    // upward and is about 1.22 long.
    player->Launch(vr::Vector3(0, lift, 0) + player->transform().forward(), power, attenuation);
    if (vr::Animator* a = m_Anim.get()) a->setTrigger("Spring");
    RunnerSound::Play(*this, "sound_spring", transform().position(), 0.5f);
    vr::Log::info("player jump");
}
