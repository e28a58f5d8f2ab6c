/*
 * Holds two stateless helpers for track objects: one resolves a contact to the player, the other
 * replaces an unusable number. The layer is tested before the parent search, so contacts on other
 * layers are turned away cheaply.
 */
#include "game/runner/TrackContact.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"
#include "game/util/StringFormat.h"

PlayerEntity* TrackContact::PlayerOf(vr::SceneObject* other) {
    if (!other || other->layer() != MBattleController::layerPlayer()) return nullptr;
    return other->getComponentInParent<PlayerEntity>();
}

PlayerEntity* TrackContact::PlayerOf(vr::Collider& other) { return PlayerOf(other.gameObject()); }

float TrackContact::Checked(const char* owner, const char* field, float value, float fallback) {
    // Infinity would pass the sign test alone, hence isfinite. Zero is kept, while -1 with a
    // fallback of 2 gives 2.
    if (std::isfinite(value) && value >= 0) return value;
    vr::Log::warning(StringFormat::Format("{0}: {1} {2} is not usable, using {3}", owner, field, value, fallback));
    return fallback;
}
