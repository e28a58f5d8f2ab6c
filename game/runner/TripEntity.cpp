/*
 * Adds value to the player's fever on a collision, then ignores further hits until hitInterval has
 * passed.
 */
#include "game/runner/TripEntity.h"

#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/TrackContact.h"

VR_REGISTER_COMPONENT(TripEntity);

void TripEntity::Describe(vr::TypeBuilder<TripEntity>& t) { t.field("value", &TripEntity::value); }

void TripEntity::onCollisionEnter(const vr::Collision& collision) {
    const float now = static_cast<float>(vr::Time::time());
    if (now - m_LastHitTime < hitInterval) return;
    PlayerEntity* player = TrackContact::PlayerOf(collision.gameObject());
    if (!player) return;
    // Stamped only once the player is found, so other contacts do not start the interval. Of
    // player hits at 5.0, 5.2 and 5.4, the second is ignored.
    m_LastHitTime = now;
    player->AddFever(value);
}

void TripEntity::start() { JoinTrack(*this); }
