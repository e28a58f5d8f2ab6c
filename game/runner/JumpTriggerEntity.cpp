/*
 * Launches the player straight up on first contact and starts the jump animation. Health status
 * picks the power: a sick player gets failPower and no sound, others get winPower.
 */
#include "game/runner/JumpTriggerEntity.h"

#include "engine/core/Log.h"
#include "game/role/ZRoleAnim.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/TrackContact.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(JumpTriggerEntity);

void JumpTriggerEntity::Describe(vr::TypeBuilder<JumpTriggerEntity>& t) {
    t.field("winPower", &JumpTriggerEntity::winPower).field("failPower", &JumpTriggerEntity::failPower);
}

void JumpTriggerEntity::start() { JoinTrack(*this); }

void JumpTriggerEntity::awake() {
    // Runs in awake, so both powers have passed the check before a contact can use them.
    winPower = TrackContact::Checked("JumpTriggerEntity", "winPower", winPower, 25);
    failPower = TrackContact::Checked("JumpTriggerEntity", "failPower", failPower, 10);
}

void JumpTriggerEntity::onTriggerEnter(vr::Collider& other) {
    if (m_Triggered) return;
    PlayerEntity* player = TrackContact::PlayerOf(other);
    if (!player) return;
    // Set only after a player is found, so other colliders do not use up the pad.
    m_Triggered = true;
    const bool sick = player->status() == PlayerEntity::Status_Sick;
    const float power = sick ? failPower : winPower;
    player->Launch({0, 1, 0}, power, attenuation);
    if (ZRoleAnim* a = player->anim()) a->SetAnimatorTrigger("Jump");
    if (!sick) player->PlaySound("sound_jump", 0.7f);
    vr::Log::info(StringFormat::Format("player jump  power:{0}", power));
}
