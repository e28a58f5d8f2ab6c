#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "tests/tools/soundgen/SoundAssets.h"
#include "tests/tools/soundgen/SoundFeatures.h"

namespace {

using namespace soundtest;

// What each kind of file must look like; the first matching prefix decides.
struct Kind {
    std::string_view prefix;
    int rate;
    double minSeconds, maxSeconds;
};
constexpr Kind kKinds[] = {
    {"Shared/UI/Sound/sound_click_ui", 44100, 0.02, 0.1}, // ticks
    {"Shared/UI/Sound/sound_grow_ui", 44100, 0.02, 0.1},
    {"Shared/UI/", 44100, 0.05, 0.8},
    {"Scene/Battle/", 44100, 0.1, 1.6},
    {"Music/", 22050, 30, 60}, // loops, long enough not to be heard coming round again within a level
};

// Below full scale with a little headroom, and well above silence.
constexpr float kMaxPeak = 0.9f;
constexpr float kMinPeak = 0.1f;
constexpr double kMinRmsDb = -40;

const Kind* kindOf(const std::string& path) {
    for (const Kind& k : kKinds)
        if (path.starts_with(k.prefix)) return &k;
    return nullptr;
}

std::vector<std::string> allPaths() {
    auto paths = effectPaths();
    for (const auto& m : musicPaths())
        paths.push_back(m);
    return paths;
}

TEST(SoundFiles, DecodeAsMono16BitAtTheirKindsRateAndLength) {
    for (const auto& path : allPaths()) {
        SCOPED_TRACE(path);
        const Kind* kind = kindOf(path);
        ASSERT_NE(kind, nullptr) << "no kind for this file";
        const Pcm* pcm = committed(path);
        ASSERT_NE(pcm, nullptr) << "missing or not 16-bit mono PCM";
        EXPECT_EQ(pcm->rate, kind->rate);
        EXPECT_GE(pcm->seconds(), kind->minSeconds);
        EXPECT_LE(pcm->seconds(), kind->maxSeconds);
        // The game's own loader reads the same.
        const auto clip = vr::AudioClip::fromBytes(readBytes(fileOf(path)), path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate(), pcm->rate);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frames(), pcm->samples.size());
    }
}

TEST(SoundFiles, AudibleButNeverClipping) {
    for (const auto& path : allPaths()) {
        SCOPED_TRACE(path);
        const Pcm* pcm = committed(path);
        ASSERT_NE(pcm, nullptr);
        EXPECT_GE(peak(*pcm), kMinPeak);
        EXPECT_LE(peak(*pcm), kMaxPeak);
        EXPECT_GE(rmsDb(*pcm), kMinRmsDb);
    }
}

// A one-shot that starts or stops away from zero clicks.
TEST(SoundFiles, EffectsStartAndEndAtRest) {
    for (const auto& path : effectPaths()) {
        SCOPED_TRACE(path);
        const Pcm* pcm = committed(path);
        ASSERT_NE(pcm, nullptr);
        EXPECT_LE(std::fabs(pcm->samples.front()), 0.01f);
        EXPECT_LE(std::fabs(pcm->samples.back()), 0.01f);
    }
}

} // namespace
