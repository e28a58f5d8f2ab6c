/*
 * Builds cubic segments from waypoints and answers where a given distance along them lies.
 * Construction derives the handles, then measure() samples the segments into a table of running
 * arc length. Queries go through locate(), which searches that table and interpolates between two
 * samples, so equal distances give nearly equal steps even where the curve parameter runs
 * unevenly. The table must be measured again whenever a handle changes.
 */
#include "engine/animation/Path.h"

#include <algorithm>
#include <cmath>

namespace vr {
namespace {

Vector3 bezierPoint(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float u) {
    const float v = 1 - u;
    return v * v * v * a + 3 * v * v * u * b + 3 * v * u * u * c + u * u * u * d;
}

Vector3 bezierDerivative(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float u) {
    const float v = 1 - u;
    return 3 * v * v * (b - a) + 6 * v * u * (c - b) + 3 * u * u * (d - c);
}

} // namespace

Path::Path(std::vector<Vector3> waypoints, PathType type, bool closed) : points_(std::move(waypoints)) {
    buildAutoHandles(closed, type == PathType::Linear);
    measure();
}

// Starts with automatic handles and replaces those supplied, so short or empty handle lists are
// allowed.
Path Path::bezier(std::vector<Vector3> waypoints, std::vector<Vector3> inHandles, std::vector<Vector3> outHandles,
                  bool closed) {
    Path path(std::move(waypoints), PathType::Bezier, closed);
    const size_t n = path.points_.size();
    for (size_t i = 0; i < path.segments_.size(); ++i) {
        // Wraps to waypoint 0 for the closing segment of a closed path.
        const size_t j = (i + 1) % n;
        if (i < outHandles.size()) path.segments_[i].p1 = outHandles[i];
        if (j < inHandles.size()) path.segments_[i].p2 = inHandles[j];
    }
    path.measure();
    return path;
}

void Path::buildAutoHandles(bool closed, bool straight) {
    segments_.clear();
    const int n = static_cast<int>(points_.size());
    if (n < 2) return;
    const int count = closed ? n : n - 1;
    // Ends of an open path mirror their neighbour so the curve leaves along the first chord.
    auto at = [&](int i) -> Vector3 {
        // The double modulo also handles negative indices: i = -1 with n = 4 gives 3.
        if (closed) return points_[((i % n) + n) % n];
        if (i < 0) return 2.f * points_[0] - points_[1];
        if (i >= n) return 2.f * points_[n - 1] - points_[n - 2];
        return points_[i];
    };
    for (int i = 0; i < count; ++i) {
        const Vector3 a = at(i), d = at(i + 1);
        // Handles at thirds of the chord make a straight segment run at constant speed in u. The
        // curved case takes half the span between a point's neighbours as its tangent, and a third
        // of that as the handle, hence the 6.
        if (straight) segments_.push_back({a, a + (d - a) / 3.f, a + 2.f * (d - a) / 3.f, d});
        else segments_.push_back({a, a + (d - at(i - 1)) / 6.f, d - (at(i + 2) - a) / 6.f, d});
    }
}

void Path::measure() {
    // The leading 0 makes 32 * segments + 1 entries, so sample k is also interval k's start.
    cumulative_.assign(1, 0.f);
    for (const auto& s : segments_) {
        Vector3 prev = s.p0;
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const Vector3 p = bezierPoint(s.p0, s.p1, s.p2, s.p3, float(k) / kSamplesPerSegment);
            cumulative_.push_back(cumulative_.back() + glm::length(p - prev));
            prev = p;
        }
    }
    if (segments_.empty()) cumulative_.clear();
}

// Needs at least one segment, as size() - 2 would wrap around on an empty table; both callers
// check first.
std::pair<int, float> Path::locate(float distance) const {
    const float d = std::clamp(std::isfinite(distance) ? distance : 0.f, 0.f, length());
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    size_t k = static_cast<size_t>(std::max<ptrdiff_t>(0, it - cumulative_.begin() - 1));
    // At the full length upper_bound returns the end, so k is held at the last interval to keep k
    // + 1 in range.
    k = std::min(k, cumulative_.size() - 2);
    const float span = cumulative_[k + 1] - cumulative_[k];
    const float f = span > 0 ? (d - cumulative_[k]) / span : 0.f;
    // Sample position to segment and parameter: k = 40 with f = 0.5 gives g = 1.2656, so segment 1
    // at u = 0.2656.
    const float g = (static_cast<float>(k) + f) / kSamplesPerSegment;
    const int seg = std::min(static_cast<int>(g), segmentCount() - 1);
    return {seg, std::clamp(g - seg, 0.f, 1.f)};
}

Vector3 Path::pointAt(float distance) const {
    if (segments_.empty()) return points_.empty() ? Vector3(0.f) : points_.front();
    const auto [seg, u] = locate(distance);
    const Segment& s = segments_[seg];
    return bezierPoint(s.p0, s.p1, s.p2, s.p3, u);
}

Vector3 Path::tangentAt(float distance) const {
    if (segments_.empty()) return math::forward();
    const auto [seg, u] = locate(distance);
    const Segment& s = segments_[seg];
    Vector3 d = bezierDerivative(s.p0, s.p1, s.p2, s.p3, u);
    if (glm::dot(d, d) < 1e-12f) d = s.p3 - s.p0; // a cusp at a handle: fall back to the chord
    const float len = glm::length(d);
    return len > 0 ? d / len : math::forward();
}

} // namespace vr
