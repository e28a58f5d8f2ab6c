#pragma once

class PlayerEntity;
namespace vr {
class Collider;
class SceneObject;
} // namespace vr

// What every track object asks of a contact: is it the player (on the "Player" layer, the
// PlayerEntity on the collider's object or a parent)? Anything else is ignored unspent.
class TrackContact {
public:
    static PlayerEntity* PlayerOf(vr::Collider& other);
    static PlayerEntity* PlayerOf(vr::SceneObject* other);
    // A template value that must be finite and not negative: the default otherwise, logged.
    static float Checked(const char* owner, const char* field, float value, float fallback);
};
