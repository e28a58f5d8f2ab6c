#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace soundtest {

// A decoded sound file: mono samples in -1..1.
struct Pcm {
    int rate = 0;
    std::vector<float> samples;

    double seconds() const { return double(samples.size()) / rate; }
    // Only the layout soundgen writes: a 44-byte RIFF header, PCM, mono, 16 bit, then the data.
    static std::optional<Pcm> decode(const std::vector<uint8_t>& bytes);
};

} // namespace soundtest
