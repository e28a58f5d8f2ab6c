#pragma once
#include <vector>

#include "engine/animation/Path.h"

namespace vr {
class PathMover;
}

// Where a point lies relative to a level's track: how far along it, how far to its right and
// how high above it. Built from the same path maths the mover walks.
class TrackFrame {
public:
    struct Place {
        float along = 0;   // metres from the start; below 0 or above length(): off either end
        float lateral = 0; // metres to the right of the path (+x at the start of a +z track)
        float height = 0;  // metres above the path
    };
    struct Bend {
        int waypoint = 0; // the waypoint nearest to the bend
        float radius = 0; // metres; 0 for a corner
        float degrees = 0;
    };

    static constexpr float sampleStep = 0.5f;

    explicit TrackFrame(const vr::PathMover& mover);

    const vr::Path& path() const { return m_Path; }
    float length() const { return m_Path.length(); }
    Place Project(vr::Vector3 world) const;
    // Waypoints that repeat the one before (no direction to follow there).
    std::vector<int> RepeatedWaypoints() const;
    // Stretches whose turn radius is below `minRadius` (the mover swings the lane's edge
    // round behind itself there), and corners sharper than `maxCornerDegrees`.
    std::vector<Bend> SharpBends(float minRadius, float maxCornerDegrees) const;
    // Waypoints starting a piece that climbs or drops more steeply than `maxSlopeDegrees`.
    std::vector<int> SteepPieces(float maxSlopeDegrees) const;

private:
    int NearestWaypoint(float along) const;

    vr::Path m_Path;
    std::vector<vr::Vector3> m_Points;
    std::vector<float> m_Along;
};
