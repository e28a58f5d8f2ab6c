#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/tools/soundgen/SoundAssets.h"

namespace {

using namespace soundtest;

struct LoopCase {
    const char* path;
    double bpm;
};
constexpr LoopCase kLoops[] = {
    {"Music/pw_home_01", 100},   // relaxed
    {"Music/pw_battle_01", 128}, // upbeat
};
constexpr int kBeatsPerBar = 4;
constexpr double kSeamWindowSeconds = 0.05;

TEST(MusicLoops, EveryLoopIsListed) {
    for (const auto& path : musicPaths())
        EXPECT_TRUE(
            std::any_of(std::begin(kLoops), std::end(kLoops), [&](const LoopCase& c) { return path == c.path; }))
            << path << " has no tempo here";
}

// A loop that is not a whole number of bars stumbles every time it wraps.
TEST(MusicLoops, LastAWholeNumberOfBarsAtTheirTempo) {
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(c.path);
        const Pcm* pcm = committed(c.path);
        ASSERT_NE(pcm, nullptr);
        const double bars = pcm->seconds() * c.bpm / 60 / kBeatsPerBar;
        const double oneSampleInBars = c.bpm / 60 / kBeatsPerBar / pcm->rate;
        EXPECT_GE(std::round(bars), 2);
        EXPECT_NEAR(bars, std::round(bars), 2 * oneSampleInBars) << bars << " bars";
    }
}

// Wrapping from the last sample to the first is no bigger a step than the music takes near
// either end, so the seam does not click.
TEST(MusicLoops, WrapWithoutAJump) {
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(c.path);
        const Pcm* pcm = committed(c.path);
        ASSERT_NE(pcm, nullptr);
        const auto& s = pcm->samples;
        const size_t n = size_t(kSeamWindowSeconds * pcm->rate);
        double sum = 0;
        for (size_t i = 1; i < n; ++i) {
            sum += std::pow(s[i] - s[i - 1], 2);
            sum += std::pow(s[s.size() - i] - s[s.size() - i - 1], 2);
        }
        const double typicalStep = std::sqrt(sum / double(2 * (n - 1)));
        EXPECT_LE(std::fabs(s.front() - s.back()), typicalStep);
    }
}

} // namespace
