#pragma once
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace vr {

enum class PathType { Linear, CatmullRom, Bezier };

// A curve through waypoints, measured along its arc so it can be walked at constant speed.
// Every type is stored as cubic Bezier segments: Linear keeps the handles on the chords,
// CatmullRom derives them from the neighbours, Bezier uses the given handles (or, without
// them, the Catmull-Rom ones).
class Path {
public:
    Path() = default;
    Path(std::vector<Vector3> waypoints, PathType type, bool closed = false);
    // Bezier with explicit handles: outHandles[i] leaves waypoint i, inHandles[i] enters it.
    static Path bezier(std::vector<Vector3> waypoints, std::vector<Vector3> inHandles,
                       std::vector<Vector3> outHandles, bool closed = false);

    float length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }
    bool empty() const { return points_.empty(); }
    const std::vector<Vector3>& waypoints() const { return points_; }
    int segmentCount() const { return static_cast<int>(segments_.size()); }

    // Distances are clamped into [0, length].
    Vector3 pointAt(float distance) const;
    // Unit direction of travel at `distance` (+z for a path without extent).
    Vector3 tangentAt(float distance) const;
    Vector3 pointAtNormalized(float t) const { return pointAt(t * length()); }

private:
    struct Segment {
        Vector3 p0, p1, p2, p3;
    };
    static constexpr int kSamplesPerSegment = 32;

    void buildAutoHandles(bool closed, bool straight);
    void measure();
    // Segment index and parameter of the point `distance` along the arc.
    std::pair<int, float> locate(float distance) const;

    std::vector<Vector3> points_;
    std::vector<Segment> segments_;
    std::vector<float> cumulative_; // arc length at each sample, kSamplesPerSegment per segment
};

} // namespace vr

VR_ENUM_NAMES(vr::PathType, "Linear", "CatmullRom", "Bezier");
