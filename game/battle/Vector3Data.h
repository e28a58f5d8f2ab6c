#pragma once
#include "engine/core/Math.h"

// A vector as files store it.
struct Vector3Data {
    float x = 0, y = 0, z = 0;

    Vector3Data() = default;
    Vector3Data(float x, float y, float z) : x(x), y(y), z(z) {}
    explicit Vector3Data(vr::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    // z is 0 when made from a plane vector.
    explicit Vector3Data(vr::Vector2 v) : x(v.x), y(v.y) {}

    vr::Vector3 ToVector3() const { return {x, y, z}; }
    // z is dropped.
    vr::Vector2 ToVector2() const { return {x, y}; }
    bool operator==(const Vector3Data&) const = default;
};
