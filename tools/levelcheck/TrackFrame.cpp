/*
 * Measures a level's track and places world points relative to it. The constructor turns the
 * mover's waypoints into world space and keeps them both as a smooth or straight vr::Path and as a
 * plain list. Project and SharpBends sample the path at sampleStep, while the repeated and steep
 * checks look at the waypoints directly. Bends are found by distance, so NearestWaypoint turns
 * that distance back into a waypoint index.
 */
#include "tools/levelcheck/TrackFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/PathMover.h"
#include "engine/core/Transform.h"

namespace {

float AngleDegrees(vr::Vector3 a, vr::Vector3 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 0 || lb <= 0) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp.
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)) * vr::math::kRad2Deg;
}

} // namespace

TrackFrame::TrackFrame(const vr::PathMover& mover) {
    std::vector<vr::Vector3> points = mover.waypoints;
    if (mover.relative) {
        const vr::Vector3 origin = mover.transform().position();
        for (auto& p : points) p += origin;
    }
    m_Points = points;
    m_Path = vr::Path(std::move(points), mover.pathType, mover.closed);
    float walked = 0;
    for (size_t i = 0; i < m_Points.size(); ++i) {
        // Adds up straight distances between waypoints: points at z 0, 10 and 25 give 0, 10 and
        // 25.
        if (i > 0) walked += glm::length(m_Points[i] - m_Points[i - 1]);
        m_Along.push_back(walked);
    }
}

TrackFrame::Place TrackFrame::Project(vr::Vector3 world) const {
    if (m_Path.empty()) return {0, world.x, world.y};
    float best = 0, bestDistance = std::numeric_limits<float>::max();
    for (float d = 0;; d += sampleStep) {
        // Capping the last sample makes the track's very end a candidate: a length of 1.2 is
        // sampled at 0, 0.5, 1 and 1.2.
        const float at = std::min(d, length());
        const float distance = glm::length(world - m_Path.pointAt(at));
        if (distance < bestDistance) bestDistance = distance, best = at;
        if (at >= length()) break;
    }
    const vr::Vector3 base = m_Path.pointAt(best);
    const vr::Vector3 tangent = m_Path.tangentAt(best);
    const vr::Vector3 flat = glm::length(vr::Vector3(tangent.x, 0, tangent.z)) > 1e-4f
                                 ? glm::normalize(vr::Vector3(tangent.x, 0, tangent.z))
                                 : vr::math::forward();
    // For a track heading +z this gives +x. On a straight one at height 0, the point (2, 1, 10.2)
    // is nearest the sample at 10, and the offset along the track brings it to along 10.2, lateral
    // 2, height 1.
    const vr::Vector3 right{flat.z, 0, -flat.x};
    const vr::Vector3 offset = world - base;
    // Beyond either end the distance past it counts along the end's direction.
    return {best + glm::dot(offset, flat), glm::dot(offset, right), offset.y};
}

std::vector<int> TrackFrame::RepeatedWaypoints() const {
    std::vector<int> out;
    for (size_t i = 1; i < m_Points.size(); ++i)
        if (glm::length(m_Points[i] - m_Points[i - 1]) < 1e-3f) out.push_back(static_cast<int>(i));
    return out;
}

std::vector<TrackFrame::Bend> TrackFrame::SharpBends(float minRadius, float maxCornerDegrees) const {
    std::vector<Bend> out;
    if (m_Path.empty()) return out;
    int lastReported = -1;
    for (float d = sampleStep; d + sampleStep <= length(); d += sampleStep) {
        const float degrees = AngleDegrees(m_Path.tangentAt(d - sampleStep), m_Path.tangentAt(d + sampleStep));
        const float turned = degrees * vr::math::kDeg2Rad;
        // The two tangents are 1 m apart along the path, so the radius is 1 divided by the turn in
        // radians: 20 degrees is about 0.349, a radius of about 2.9 m.
        const float radius = turned > 1e-4f ? 2 * sampleStep / turned : std::numeric_limits<float>::max();
        const int waypoint = NearestWaypoint(d);
        // One bend can span several samples, so further ones nearest the same waypoint are
        // skipped.
        if (waypoint == lastReported) continue;
        if (degrees > maxCornerDegrees) out.push_back({waypoint, 0, degrees}), lastReported = waypoint;
        else if (radius < minRadius && degrees > 1) out.push_back({waypoint, radius, degrees}), lastReported = waypoint;
    }
    return out;
}

std::vector<int> TrackFrame::SteepPieces(float maxSlopeDegrees) const {
    std::vector<int> out;
    for (size_t i = 1; i < m_Points.size(); ++i) {
        const vr::Vector3 piece = m_Points[i] - m_Points[i - 1];
        const float flat = glm::length(vr::Vector3(piece.x, 0, piece.z));
        // A rise of 3 over 4 flat gives about 36.9 degrees, and a vertical piece gives 90. Pieces
        // under 1 mm have no usable slope and are left to RepeatedWaypoints.
        const float slope = std::atan2(std::abs(piece.y), flat) * vr::math::kRad2Deg;
        if (glm::length(piece) >= 1e-3f && slope > maxSlopeDegrees) out.push_back(static_cast<int>(i - 1));
    }
    return out;
}

int TrackFrame::NearestWaypoint(float along) const {
    int best = 0;
    for (size_t i = 1; i < m_Along.size(); ++i)
        if (std::abs(m_Along[i] - along) < std::abs(m_Along[best] - along)) best = static_cast<int>(i);
    return best;
}
