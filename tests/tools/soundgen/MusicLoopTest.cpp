#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/tools/soundgen/SoundAssets.h"
#include "tests/tools/soundgen/SoundFeatures.h"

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
// These loops line up with themselves shifted by whole bars up to 0.7, the kick being the same in
// every bar; one made of a shorter stretch played again measures near 1.
constexpr double kMaxSelfSimilarity = 0.8;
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

// A loop that is a shorter stretch played over again is heard repeating long before it wraps:
// its later bars must not be a copy of earlier ones, whatever the distance between them.
TEST(MusicLoops, NoStretchOfBarsComesRoundAgainWithinTheLoop) {
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(c.path);
        const Pcm* pcm = committed(c.path);
        ASSERT_NE(pcm, nullptr);
        const double barSeconds = 60 / c.bpm * kBeatsPerBar;
        const long bars = std::lround(pcm->seconds() / barSeconds);
        for (long shift = 1; shift <= bars / 2; ++shift)
            EXPECT_LE(selfSimilarity(*pcm, size_t(std::lround(double(shift) * barSeconds * pcm->rate))),
                      kMaxSelfSimilarity)
                << "bars repeat " << shift << " bars later";
    }
}

} // namespace
