#pragma once
#include <vector>

#include "engine/core/Handle.h"

namespace vr {
class Component;
class SceneObject;
} // namespace vr

// A track object that rests while the player is far from it (see TrackWaker). Resting, its
// colliders, bodies and animators are off: the physics world and the frame loop skip it. Waking
// turns on again exactly the parts that rest turned off, so what the object's own rules
// switched off stays off.
class TrackSleeper {
public:
    TrackSleeper() = default;
    // A copy (a template's instance) starts awake, resting nothing.
    TrackSleeper(const TrackSleeper& /*other*/) {}
    TrackSleeper& operator=(const TrackSleeper&) = delete;
    virtual ~TrackSleeper() = default;

    // How near the player must be, by default, along the track (ahead of the object, past it).
    static constexpr float nearAhead = 30, nearBehind = 10;

    // The player came within reach (true) or is out of it again (false): the parts follow.
    virtual void OnPlayerNear(bool near) { RestParts(!near); }
    bool resting() const { return m_Resting; }
    // Whether `part` is off only because the object rests.
    bool Rests(const vr::Component& part) const;

protected:
    // Joins the waker of the level above `self` at the object's place on the track; outside a
    // level (no controller) the object never rests.
    void JoinTrack(vr::Component& self, float ahead = nearAhead, float behind = nearBehind);
    // Rests (or wakes) the enabled colliders, bodies and animators of the object and the active
    // objects below it.
    void RestParts(bool rest);

private:
    vr::Handle<vr::SceneObject> m_Root;
    std::vector<vr::Handle<vr::Component>> m_RestingParts;
    bool m_Resting = false;
};
