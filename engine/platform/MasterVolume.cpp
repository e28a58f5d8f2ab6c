/*
 * Checks loudness on write; std::clamp alone would let NaN through.
 */
#include "engine/platform/MasterVolume.h"

#include <algorithm>
#include <cmath>

namespace vr {

void MasterVolume::set(float volume) {
    if (!std::isnan(volume)) value_ = std::clamp(volume, 0.f, 1.f);
}

} // namespace vr
