/*
 * Draws integers from a half-open range, using 64-bit arithmetic so that even the widest int range
 * cannot overflow.
 */
#include "engine/core/Random.h"

namespace vr {

int Random::range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(int64_t(max) - int64_t(min));
    // Rejection keeps the draw unbiased.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    // With a span of 6 the limit is 4294967292, so the top four raw values are drawn again.
    do r = next();
    while (r >= limit);
    return static_cast<int>(int64_t(min) + int64_t(r % span));
}

} // namespace vr
