/*
 * Moves the player up to the finish steps and down again, as a small state machine. The two
 * trigger callbacks choose the player and the state, and update then moves that player each frame
 * until the top or the ground is reached. Release ends either move by dropping the player and
 * going back to normal, so the stairway can be used again.
 */
#include "game/runner/StairWay.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/battle/ColliderTrigger.h"
#include "game/role/ZRoleAnim.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/TrackContact.h"

VR_REGISTER_COMPONENT(StairWay);

void StairWay::Describe(vr::TypeBuilder<StairWay>& t) {
    t.field("topPos", &StairWay::topPos)
        .field("stairTrigger", &StairWay::stairTrigger)
        .field("flyTrigger", &StairWay::flyTrigger)
        .field("liftUpSpeed", &StairWay::liftUpSpeed)
        .field("fallDownSpeed", &StairWay::fallDownSpeed);
}

void StairWay::start() {
    liftUpSpeed = TrackContact::Checked("StairWay", "liftUpSpeed", liftUpSpeed, 3);
    fallDownSpeed = TrackContact::Checked("StairWay", "fallDownSpeed", fallDownSpeed, 3);
    // Picks the first missing reference, so the log names one at a time.
    const char* missing = !topPos.get()         ? "topPos"
                          : !stairTrigger.get() ? "stairTrigger"
                          : !flyTrigger.get()   ? "flyTrigger"
                                                : nullptr;
    if (missing) {
        vr::Log::error(gameObject()->name() + ": stairway without " + missing + "; it stays inert");
        return;
    }
    // Stays false after the early return above. OnStair and OnFly are public and test it
    // themselves, so calling them directly on an incomplete stairway does nothing either.
    m_Usable = true;
    vr::Handle<StairWay> self(this);
    // The callbacks live in the trigger objects, which may outlast the stairway, so they hold a
    // handle to it.
    stairTrigger->callbacks.onTriggerEnter = [self](ColliderTrigger&, vr::Collider& c) {
        if (StairWay* s = self.get()) s->OnStair(c);
    };
    flyTrigger->callbacks.onTriggerEnter = [self](ColliderTrigger&, vr::Collider& c) {
        if (StairWay* s = self.get()) s->OnFly(c);
    };
}

void StairWay::OnStair(vr::Collider& other) {
    PlayerEntity* player = m_Usable ? TrackContact::PlayerOf(other) : nullptr;
    if (!player) return;
    m_Player = player;
    m_State = State_LiftUp;
    if (ZRoleAnim* a = player->anim()) a->SetAnimatorTrigger("GoUpstairs");
}

void StairWay::OnFly(vr::Collider& other) {
    PlayerEntity* player = m_Usable ? TrackContact::PlayerOf(other) : nullptr;
    if (!player) return;
    m_Player = player;
    player->setInFalling(true);
    // Replaces a lift still under way: from the next update on the player is lowered, not raised.
    m_State = State_FallDown;
}

void StairWay::update() {
    PlayerEntity* player = m_Player.get();
    if (!player) return;
    if (m_State == State_LiftUp)
        LiftUp(player);
    else if (m_State == State_FallDown)
        FallDown(player);
}

void StairWay::LiftUp(PlayerEntity* player) {
    vr::Vector3 local = player->transform().localPosition();
    local.y += liftUpSpeed * vr::Time::deltaTime();
    player->transform().setLocalPosition(local);
    // The step is made in local height but the end is tested in world height, as topPos may have
    // another parent.
    const float top = topPos->position().y;
    vr::Vector3 world = player->transform().position();
    if (world.y <= top) return;
    // Takes back the overshoot of the last step: at speed 3 and 0.02 s a frame adds 0.06, so from
    // 1.98 under a top of 2 the player reaches 2.04 and is set to 2.
    world.y = top;
    player->transform().setPosition(world);
    Release();
}

// Only a player who reached the finish needs the stairway to bring it down; any other falls on
// its own.
void StairWay::FallDown(PlayerEntity* player) {
    if (!player->achieved) {
        // Nothing is moved here; the stairway just keeps the player until its own fall is over,
        // then lets go.
        if (!player->inFalling()) Release();
        return;
    }
    vr::Vector3 local = player->transform().localPosition();
    local.y -= fallDownSpeed * vr::Time::deltaTime();
    // Local height 0 counts as the ground. The clamp keeps the last step from going below it, and
    // the fall and jump flags are cleared here because this player's landing is decided by the
    // stairway.
    if (local.y <= 0) {
        local.y = 0;
        player->setInFalling(false);
        player->inJump = false;
        // Clears only the stairway's handle; the local pointer still serves the final position
        // write below.
        Release();
    }
    player->transform().setLocalPosition(local);
}

void StairWay::Release() {
    m_State = State_Normal;
    m_Player = nullptr;
}
