/*
 * Checks the loudness balance between music loops and effects, measured on the committed files.
 * One test compares whole-file RMS levels against the median effect, the other sets the loudest
 * short stretch of each effect against the loudest loop. Levels are in dB, so a margin is a plain
 * subtraction.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tools/soundgen/SoundAssets.h"
#include "tests/tools/soundgen/SoundFeatures.h"

namespace {

using namespace soundtest;

// Effects sit above the music: a loop plays this far under the typical effect...
constexpr double kMusicUnderEffectsDb = 6;
// ...and judged over this stretch, even the softest effect still rises above the music.
constexpr double kEffectWindowSeconds = 0.1;

std::vector<double> effectRmsDb() {
    std::vector<double> levels;
    for (const auto& path : effectPaths()) {
        // Files that do not decode are left out, so the caller must compare the count with
        // effectPaths() before trusting the median.
        const Pcm* pcm = committed(path);
        if (pcm) levels.push_back(rmsDb(*pcm));
    }
    return levels;
}

TEST(Mix, EachMusicLoopSitsWellBelowTheMedianEffect) {
    auto levels = effectRmsDb();
    ASSERT_EQ(levels.size(), effectPaths().size());
    // Only the middle element has to land in its sorted place. With an even count this picks the
    // upper of the two middle values.
    std::nth_element(levels.begin(), levels.begin() + long(levels.size() / 2), levels.end());
    const double median = levels[levels.size() / 2];
    for (const auto& path : musicPaths()) {
        const Pcm* music = committed(path);
        ASSERT_NE(music, nullptr) << path;
        EXPECT_LE(rmsDb(*music), median - kMusicUnderEffectsDb) << path << " against a median effect of " << median;
    }
}

TEST(Mix, NoEffectIsDrownedByTheMusic) {
    // A low starting level, so that an audible loop replaces it.
    double loudestMusic = -200;
    for (const auto& path : musicPaths()) {
        const Pcm* music = committed(path);
        ASSERT_NE(music, nullptr) << path;
        loudestMusic = std::max(loudestMusic, rmsDb(*music));
    }
    for (const auto& path : effectPaths()) {
        const Pcm* effect = committed(path);
        ASSERT_NE(effect, nullptr) << path;
        EXPECT_GT(loudestWindowDb(*effect, kEffectWindowSeconds), loudestMusic) << path;
    }
}

} // namespace
