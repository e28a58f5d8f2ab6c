#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tools/soundgen/SoundAssets.h"
#include "tests/tools/soundgen/SoundFeatures.h"

namespace {

using namespace soundtest;

const Pcm& sound(const char* path) {
    static const Pcm none;
    const Pcm* pcm = committed(path);
    EXPECT_NE(pcm, nullptr) << path;
    return pcm ? *pcm : none;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Median dominant pitch of the last quarter of the sound over that of the first quarter.
double pitchTravel(const Pcm& pcm) {
    const auto track = dominantHzTrack(pcm);
    const long quarter = long(track.size() / 4);
    if (quarter == 0) return 1;
    return median({track.end() - quarter, track.end()}) / median({track.begin(), track.begin() + quarter});
}

constexpr const char* kGoodPickup = "Scene/Battle/SceneSound/sound_pick_item";
constexpr const char* kBadPickup = "Scene/Battle/SceneSound/sound_down";

// The good pickup is a bright chime, the bad one a dull low thump.
TEST(SoundCharacter, GoodPickupIsFarBrighterThanTheBadOne) {
    const double good = spectralCentroidHz(sound(kGoodPickup)), bad = spectralCentroidHz(sound(kBadPickup));
    EXPECT_GE(good, 1000);
    EXPECT_LE(bad, 300);
    EXPECT_GE(good, 4 * bad);
}

// Two notes: the chime's dominant pitch steps up once, by more than a whole tone.
TEST(SoundCharacter, GoodPickupChimesTwoRisingNotes) {
    const auto track = dominantHzTrack(sound(kGoodPickup));
    ASSERT_GE(track.size(), 4u);
    int steps = 0;
    for (size_t i = 1; i < track.size(); ++i) {
        const double ratio = track[i] / track[i - 1];
        EXPECT_GT(ratio, 0.94) << "frame " << i;
        steps += ratio > 1.12;
    }
    EXPECT_EQ(steps, 1);
}

// The win fanfare climbs, the loss sting falls, each by more than a fifth.
struct TravelCase {
    const char* path;
    double minTravel, maxTravel;
};
constexpr TravelCase kTravels[] = {
    {"Scene/Battle/SceneSound/sound_win", 1.5, 4},
    {"Scene/Battle/SceneSound/sound_lose", 0.25, 1 / 1.5},
};

TEST(SoundCharacter, WinRisesAndLossFalls) {
    for (const TravelCase& c : kTravels) {
        const double travel = pitchTravel(sound(c.path));
        EXPECT_GE(travel, c.minTravel) << c.path;
        EXPECT_LE(travel, c.maxTravel) << c.path;
    }
}

// A cough is a short noisy burst: a flat spectrum, irregular zero crossings, a quick decay.
struct CoughCase {
    const char* path;
    double maxSeconds;
};
constexpr CoughCase kCoughs[] = {
    {"Scene/Battle/SceneSound/sound_cough", 0.4}, {"Scene/Battle/SceneSound/sound_cough2", 0.6}, // two bursts
};
constexpr double kNoiseFlatness = 0.1;      // tones here measure below 0.02
constexpr double kNoiseIrregularity = 0.7;  // tones here measure below 0.4
constexpr double kBurstDecaySeconds = 0.25; // to 20 dB under its loudest

TEST(SoundCharacter, CoughsAreShortNoisyBursts) {
    for (const CoughCase& c : kCoughs) {
        SCOPED_TRACE(c.path);
        const Pcm& pcm = sound(c.path);
        EXPECT_GE(spectralFlatness(pcm), kNoiseFlatness);
        EXPECT_GE(zeroCrossingIrregularity(pcm), kNoiseIrregularity);
        EXPECT_LE(decaySeconds(pcm, 20), kBurstDecaySeconds);
        EXPECT_LE(pcm.seconds(), c.maxSeconds);
    }
}

// The UI click is a soft wooden tick: short, gone within a few tens of milliseconds, and
// mellow rather than a bright snap.
TEST(SoundCharacter, ClickIsAShortSoftTick) {
    const Pcm& click = sound("Shared/UI/Sound/sound_click_ui");
    EXPECT_LE(click.seconds(), 0.1);
    EXPECT_LE(decaySeconds(click, 20), 0.04);
    EXPECT_LE(spectralCentroidHz(click), 2000);
}

} // namespace
