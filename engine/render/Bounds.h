#pragma once
#include <limits>

#include "engine/core/Math.h"

namespace vr {

// Axis-aligned box.
struct Bounds {
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return empty() ? Vector3(0.f) : max - min; }
    Vector3 extents() const { return size() * 0.5f; }
    void encapsulate(const Vector3& p);
    void encapsulate(const Bounds& b);
    bool contains(const Vector3& p) const;
    // The box around this one after transforming it by m.
    Bounds transformed(const Matrix4& m) const;
    static Bounds fromCenterSize(const Vector3& center, const Vector3& size);
};

} // namespace vr
