#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/runner/BotTrackObject.h"

class MBattleController;
namespace vr {
class Path;
class SceneObject;
} // namespace vr

// What the bot knows of the level's track: the centre line sampled every half metre, and the
// objects along it that a player can steer for or away from.
class BotTrackView {
public:
    static constexpr float sampleStep = 0.5f;

    // Samples the player's track and finds every object on it. False (and empty) while the
    // track is not built yet.
    bool Scan(const MBattleController& controller);
    // Offsets of the objects that move across the lane, read again; gone ones dropped.
    void Refresh();
    bool scanned() const { return !m_Points.empty(); }
    const std::vector<BotTrackObject>& objects() const { return m_Objects; }
    // Track distance nearest to a world point, and its offset right of the centre line; with a
    // hint, only the samples within ten metres of it are searched.
    void Locate(vr::Vector3 world, float& s, float& lateral, const float* hint = nullptr) const;

private:
    void Sample(const vr::Path& path);
    void Collect(const vr::SceneObject& root);
    // Half extents of an object's colliders along the track's right and forward at s.
    void Measure(const vr::SceneObject& object, BotTrackObject& out) const;
    int NearestSample(vr::Vector3 world, int from, int to) const;

    std::vector<vr::Vector3> m_Points;
    std::vector<vr::Vector3> m_Rights;
    std::vector<BotTrackObject> m_Objects;
};
