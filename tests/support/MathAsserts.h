/*
 * Checks vectors axis by axis without stopping, so one call can report three failures.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace vr::test {

inline void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace vr::test
