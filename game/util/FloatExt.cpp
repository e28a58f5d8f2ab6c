#include "game/util/FloatExt.h"

#include <algorithm>
#include <cmath>

namespace {
// Past 46 places every float is already exact (the smallest one is 1.4e-45); before -46
// every float rounds to 0. Clamping keeps the scaled values finite.
constexpr int kMaxPlaces = 46;
} // namespace

double FloatExt::Scale(int round) { return std::pow(10.0, std::clamp(round, -kMaxPlaces, kMaxPlaces)); }

bool FloatExt::FloatCompare(float f1, float f2, int round) {
    const double p = Scale(round);
    return std::trunc(double(f1) * p + 0.5) == std::trunc(double(f2) * p + 0.5);
}

float FloatExt::Round(float f, int round) {
    const double p = Scale(round);
    return static_cast<float>(std::trunc(double(f) * p + 0.5) / p);
}
