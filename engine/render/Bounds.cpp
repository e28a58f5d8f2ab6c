/*
 * Grows, tests and transforms axis-aligned boxes. An empty box has min above max, so the first
 * point encapsulated replaces both corners.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace vr {

void Bounds::encapsulate(const Vector3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::encapsulate(const Bounds& b) {
    // Folding in an empty box's float extremes would stretch this one over all space.
    if (b.empty()) return;
    encapsulate(b.min);
    encapsulate(b.max);
}

bool Bounds::contains(const Vector3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

Bounds Bounds::transformed(const Matrix4& m) const {
    // An empty box has centre 0 and extents 0, so it would come out as a point.
    if (empty()) return {};
    // Centre plus the absolute-valued matrix times the extents: exact for boxes, no corners loop.
    const Vector3 c = Vector3(m * Vector4(center(), 1.f));
    const Vector3 e = extents();
    Vector3 r(0.f);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) r[row] += std::abs(m[col][row]) * e[col];
    return {c - r, c + r};
}

Bounds Bounds::fromCenterSize(const Vector3& center, const Vector3& size) {
    return {center - size * 0.5f, center + size * 0.5f};
}

} // namespace vr
