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

// The win fanfare, the speed-up and the skill charge climb; the loss sting and the fail fall;
// each by more than a fifth.
struct TravelCase {
    const char* path;
    double minTravel, maxTravel;
};
constexpr double kRise[] = {1.5, 4}, kFall[] = {0.25, 1 / 1.5};
constexpr TravelCase kTravels[] = {
    {"Scene/Battle/SceneSound/sound_win", kRise[0], kRise[1]},
    {"Scene/Battle/SceneSound/sound_speed_up", kRise[0], kRise[1]},
    {"Scene/Battle/SceneSound/sound_skill_charge", kRise[0], kRise[1]},
    {"Scene/Battle/SceneSound/sound_lose", kFall[0], kFall[1]},
    {"Scene/Battle/SceneSound/sound_fail", kFall[0], kFall[1]},
};

TEST(SoundCharacter, RisingAndFallingSoundsTravelMoreThanAFifth) {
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

// Tones here, including every bubble and the spring, measure below 0.002; noise near 0.2.
constexpr double kTonalFlatness = 0.02;
constexpr double kPitchHop = 0.005;

// Bubbles: a train of separate short blips, each a pure tone gliding up, so the pitch climbs
// and starts again blip after blip (one long sweep never starts again).
TEST(SoundCharacter, BubblesAreATrainOfShortRisingBlips) {
    const Pcm& pcm = sound("Scene/Battle/SceneSound/sound_bubbles");
    const auto blips = onsetSeconds(pcm, 0.002, 10); // each falls 10 dB before the next
    ASSERT_GE(blips.size(), 10u);
    const double perSecond = double(blips.size() - 1) / (blips.back() - blips.front());
    EXPECT_GE(perSecond, 5);
    EXPECT_LE(perSecond, 40); // faster is a buzz or a hum's ripple
    EXPECT_LE(spectralFlatness(pcm), kTonalFlatness);
    const auto track = pitchTrackHz(pcm, kPitchHop);
    const auto glide = smallPitchSteps(track, 0.1);
    EXPECT_GE(glide.up, 20);
    EXPECT_GE(glide.up, 4 * glide.down);
    EXPECT_GE(pitchTurns(track, 0.03), 8);
}

// The spring: one twang whose pitch wobbles, down and up several times at a springy rate,
// settling as it dies away.
TEST(SoundCharacter, SpringBoingsWithAWobblingPitchThatSettles) {
    const Pcm& pcm = sound("Scene/Battle/SceneSound/sound_spring");
    EXPECT_EQ(onsetSeconds(pcm, 0.002, 10).size(), 1u);
    EXPECT_LE(spectralFlatness(pcm), kTonalFlatness);
    const double decay = decaySeconds(pcm, 20);
    EXPECT_GE(decay, 0.1);
    EXPECT_LE(decay, 0.5);

    auto track = pitchTrackHz(pcm, kPitchHop);
    std::erase(track, 0.0);
    ASSERT_GE(track.size(), 20u);
    // It glides both ways (a run of bell notes only jumps).
    const auto glide = smallPitchSteps(track, 0.1);
    EXPECT_GE(glide.up, 10);
    EXPECT_GE(glide.down, 10);
    const int turns = pitchTurns(track, 0.03);
    EXPECT_GE(turns, 6);
    const double wobbleHz = turns / 2.0 / (double(track.size()) * kPitchHop);
    EXPECT_GE(wobbleHz, 4);
    EXPECT_LE(wobbleHz, 25);
    const auto half = track.begin() + long(track.size() / 2);
    const auto swing = [](auto from, auto to) {
        const auto [low, high] = std::minmax_element(from, to);
        return *high / *low;
    };
    EXPECT_GT(swing(track.begin(), half), swing(half, track.end()));
}

// The door creaks: a rattle of bright clicks at a low, uneven rate (a hum's ripple is even and
// dull, a whoosh has no clicks).
TEST(SoundCharacter, DoorCreaksWithALowIrregularTrainOfClicks) {
    const Pcm& pcm = sound("Scene/Battle/SceneSound/sound_opendoor");
    const auto clicks = onsetSeconds(pcm, 0.001, 10);
    ASSERT_GE(clicks.size(), 15u);
    const double perSecond = double(clicks.size() - 1) / (clicks.back() - clicks.front());
    EXPECT_GE(perSecond, 25);
    EXPECT_LE(perSecond, 120);
    EXPECT_GE(intervalIrregularity(clicks), 0.3);
    EXPECT_GE(spectralCentroidHz(pcm), 1000);
}

} // namespace
