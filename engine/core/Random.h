#pragma once
#include <cstdint>
#include <random>

namespace vr {

// The game's one seeded random source. Distributions are our own so a seed plays the same
// on every standard library.
class Random {
public:
    explicit Random(uint32_t seed = 0) { setSeed(seed); }
    void setSeed(uint32_t seed) { engine_.seed(seed); }

    uint32_t next() { return static_cast<uint32_t>(engine_()); }
    // [0, 1)
    double unit() { return (next() >> 5) * (1.0 / 134217728.0); }
    // [0, 1]
    float value() { return static_cast<float>(next()) / 4294967295.f; }
    // min inclusive, max exclusive; min when the range is empty.
    int range(int min, int max);
    // Both ends inclusive.
    float range(float min, float max) { return min + (max - min) * value(); }

private:
    std::mt19937 engine_;
};

} // namespace vr
