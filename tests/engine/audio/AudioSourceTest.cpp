/*
 * Builds small WAV clips in memory, plays them through audio sources in a headless engine, and
 * checks playback state, timing and left/right gains. Time moves only when a test steps the engine
 * by 1/60 s frames, so the expected positions can be worked out by hand and no sound card is
 * needed. Later tests leave the sources aside: they feed clip bytes straight to the parser, then
 * drive the backends directly. One shared check of how voices are handed out runs against both the
 * null backend and SDL with its dummy driver.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/support/LogCapture.h"

namespace {

// A mono 16-bit WAV of `frames` samples at `rate`.
std::vector<uint8_t> wav(uint32_t frames, uint32_t rate = 1000) {
    // The default rate of 1000 makes one sample last one millisecond, so wav(500) is half a second
    // long.
    std::vector<uint8_t> b;
    // Appends the low n bytes of v, lowest first, because WAV stores its numbers little-endian:
    // put(1000, 2) appends E8 03.
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    // The RIFF size counts what follows that field: 4 bytes for "WAVE", 24 for the fmt chunk, 8
    // for the data chunk's header, which makes 36, plus two bytes per sample. The two values of 1
    // are the PCM format and the single channel.
    tag("RIFF"), put(36 + frames * 2, 4), tag("WAVE"), tag("fmt "), put(16, 4), put(1, 2), put(1, 2);
    put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2), tag("data"), put(frames * 2, 4);
    // The cast keeps the low 16 bits, so the ramp wraps: sample 676 would be 65572 and is stored
    // as 36.
    for (uint32_t i = 0; i < frames; ++i) put(uint16_t(i * 97), 2);
    return b;
}

// The path set here is the key under which playCounts() lists the clip, so clips made by this
// helper share one count.
std::shared_ptr<vr::AudioClip> clipOf(double seconds) {
    auto clip = vr::AudioClip::fromBytes(wav(uint32_t(seconds * 1000)), "test");
    clip->setPath("Test/clip");
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Must stay declared before audio: members are built in declaration order, and the reference
    // below dereferences the current audio system, which the engine has to have set up first.
    vr::Engine engine{vr::EngineConfig{}};
    vr::AudioSystem& audio = *vr::AudioSystem::current();

    // Returns a source that has its clip but is not playing, so a test can set loop, pitch, bus or
    // distances before calling play().
    vr::AudioSource* source(std::shared_ptr<vr::AudioClip> clip, vr::Vector3 at = vr::Vector3(0.f)) {
        auto* go = vr::SceneObject::create("Source");
        go->transform().setPosition(at);
        auto* s = go->addComponent<vr::AudioSource>();
        s->setClip(std::move(clip));
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
};

TEST_F(AudioSourceTest, HeadlessUsesTheNullBackend) { EXPECT_STREQ(audio.backend().name(), "null"); }

// At 1/60 s a frame, 29 frames fall just short of the 0.5 s clip and 31 frames (0.517 s) just past
// it. The test avoids checking at frame 30, where rounding could decide the answer.
TEST_F(AudioSourceTest, OneShotPlaysForItsLengthThenStops) {
    auto* s = source(clipOf(0.5));
    s->play();
    EXPECT_TRUE(s->isPlaying());
    frames(29); // 0.483 s
    EXPECT_TRUE(s->isPlaying());
    frames(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio.playCounts().at("Test/clip"), 1);
}

TEST_F(AudioSourceTest, PausedIsNotPlayingAndResumesWhereItPaused) {
    auto* s = source(clipOf(2.0));
    s->play();
    frames(30);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    const double at = s->time();
    EXPECT_NEAR(at, 0.5, 1e-3);
    frames(120); // longer than the clip: a paused clip never ends
    EXPECT_DOUBLE_EQ(s->time(), at);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    frames(30);
    EXPECT_NEAR(s->time(), 1.0, 1e-3);
    s->pause();
    s->play(); // play on a paused source carries on too
    EXPECT_NEAR(s->time(), 1.0, 1e-3);
    // Both ways of resuming continue the same play, so the count stays at one.
    EXPECT_EQ(audio.totalPlays(), 1);
}

TEST_F(AudioSourceTest, LoopWrapsAndPitchScalesTime) {
    auto* looped = source(clipOf(0.25));
    looped->setLoop(true);
    auto* fast = source(clipOf(1.0));
    fast->setPitch(2.f);
    looped->play();
    fast->play();
    frames(33); // 0.55 s
    EXPECT_TRUE(looped->isPlaying());
    // 0.55 s is two full passes of 0.25 s plus 0.05 s into the third.
    EXPECT_NEAR(looped->time(), 0.05, 1e-3);
    EXPECT_FALSE(fast->isPlaying()); // 1 s at double speed lasts 0.5 s
}

TEST_F(AudioSourceTest, StopAndDisableEndPlayback) {
    auto* a = source(clipOf(1.0));
    auto* b = source(clipOf(1.0));
    a->play();
    b->play();
    a->stop();
    b->gameObject()->setActive(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    // No frame runs between ending the sources and this check, so both voices must be given up at
    // once and not at the next update.
    EXPECT_EQ(audio.backend().liveVoices(), 0);
}

TEST_F(AudioSourceTest, DistanceAttenuatesAndPansTowardsTheSide) {
    auto* ear = vr::SceneObject::create("Ear")->addComponent<vr::AudioListener>();
    // The ear sits at z = -10, so a source at z = -6 is 4 m away. The sources in the table share
    // its x, which keeps left and right equal and lets the loop test distance alone.
    ear->transform().setPosition({0, 0, -10});
    struct Case {
        vr::Vector3 at;
        float blend, gain;
    };
    const Case cases[] = {
        {{0, 0, -9}, 1, 1.f},        // inside the minimum distance
        {{0, 0, -6}, 1, 0.25f},      // 4 m: 1/4
        {{0, 0, 1000}, 1, 1 / 20.f}, // held at the maximum distance
        {{0, 0, 30}, 0, 1.f},        // flat 2D sound
        {{0, 0, -6}, 0.5f, 0.625f},  // half positional
    };
    // Within the distance limits the gain is minimum over actual distance, and blend mixes that
    // with the flat gain of 1. At 4 m with blend 0.5 this gives 0.5 * 1 + 0.5 * 0.25 = 0.625. The
    // source at z = 1000 is 1010 m away but counts as 20 m.
    for (const auto& c : cases) {
        auto* s = source(clipOf(1), c.at);
        s->setSpatialBlend(c.blend);
        s->setDistances(1, 20);
        const auto p = s->voiceParams();
        EXPECT_NEAR(p.gainLeft, c.gain, 1e-4) << c.at.z;
        EXPECT_NEAR(p.gainRight, c.gain, 1e-4) << c.at.z;
    }
    // Five metres to the side is still inside the minimum distance of 10, so nothing is lost to
    // distance and the whole difference between the ears comes from panning.
    auto* right = source(clipOf(1), {5, 0, -10});
    right->setSpatialBlend(1);
    right->setDistances(10, 20);
    const auto p = right->voiceParams();
    EXPECT_NEAR(p.gainRight, 1.f, 1e-4);
    EXPECT_NEAR(p.gainLeft, 0.f, 1e-4);
}

TEST_F(AudioSourceTest, MusicBusScalesOnlyMusic) {
    audio.setBusVolume(vr::AudioBus::Music, 0.5f);
    auto* music = source(clipOf(1));
    music->setBus(vr::AudioBus::Music);
    auto* effect = source(clipOf(1));
    EXPECT_FLOAT_EQ(music->voiceParams().gainLeft, 0.5f);
    EXPECT_FLOAT_EQ(effect->voiceParams().gainLeft, 1.f);
}

// The copy is made while the original plays. If it took over the voice id as well, it would report
// playing, and its stop() would silence the original.
TEST_F(AudioSourceTest, ClonedSourceDoesNotShareTheVoice) {
    auto* s = source(clipOf(1));
    s->play();
    auto* copy = s->gameObject()->instantiate()->getComponent<vr::AudioSource>();
    EXPECT_FALSE(copy->isPlaying());
    copy->stop();
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioClipTest, ReadsGeneratedFilesAndRefusesBadData) {
    auto clip = vr::AssetDatabase::instance().load<vr::AudioClip>("Shared/UI/Sound/sound_click_ui");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 0.09, 1e-3);

    vr::test::LogCapture log;
    const auto whole = wav(100);
    // Thirty bytes end inside the fmt chunk, which runs to byte 36. The last entry passes its
    // length because a plain C string would end at the first zero byte.
    const std::string bad[] = {"", "RIFF", std::string(whole.begin(), whole.begin() + 30), std::string("OggS\0\0", 6)};
    for (const auto& bytes : bad) EXPECT_FALSE(vr::AudioClip::fromBytes({bytes.begin(), bytes.end()}, "bad.wav"));
    // Each refusal logs exactly one error, so a bad file is neither ignored in silence nor
    // reported twice.
    EXPECT_EQ(log.errors().size(), std::size(bad));
}

// Effects take every voice but the music stream's, and still music plays; a second track takes
// the stream over from the first, which ends, and leaves the effects alone.
void expectMusicOnItsOwnStream(vr::AudioBackend& backend, const vr::AudioClip& clip) {
    vr::VoiceParams effect;
    // Looping keeps a short clip from ending while the voices are being counted.
    effect.loop = true;
    vr::VoiceParams music = effect;
    music.bus = vr::AudioBus::Music;
    int effects = 0;
    // play() returns 0 when no voice is free, which ends the loop. With 8 voices it stops after 7
    // effects, because the last one is held back for music.
    for (int i = 0; i < backend.maxVoices() && backend.play(clip, effect, 0); ++i) ++effects;
    EXPECT_EQ(effects, backend.maxVoices() - 1);
    const vr::VoiceId home = backend.play(clip, music, 0);
    const vr::VoiceId battle = backend.play(clip, music, 0);
    EXPECT_NE(home, 0u);
    EXPECT_NE(battle, 0u);
    EXPECT_FALSE(backend.alive(home));
    EXPECT_TRUE(backend.alive(battle));
    EXPECT_EQ(backend.liveVoices(), effects + 1);
    // Handing the music stream over must not open a place for an effect, so this play is still
    // refused.
    EXPECT_EQ(backend.play(clip, effect, 0), 0u);
}

TEST(NullAudioBackendTest, MusicPlaysOnItsOwnStream) {
    vr::NullAudioBackend backend(8);
    expectMusicOnItsOwnStream(backend, *clipOf(1));
}

TEST(SdlAudioBackendTest, MusicPlaysOnItsOwnChannel) {
    // Has to come before open(), since SDL reads this variable when it starts its audio. The final
    // 1 replaces a value already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = vr::SdlAudioBackend::open();
    if (!device) GTEST_SKIP() << "no SDL audio driver";
    auto clip = vr::AssetDatabase::instance().load<vr::AudioClip>("Shared/UI/Sound/sound_click_ui");
    ASSERT_TRUE(clip);
    expectMusicOnItsOwnStream(*device, *clip);
}

// The device path, on SDL's dummy driver: voices really mix, end, and free their channel.
TEST(SdlAudioBackendTest, PlaysAndReclaimsVoicesOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = vr::SdlAudioBackend::open();
    if (!device) GTEST_SKIP() << "no SDL audio driver";
    auto clip = vr::AssetDatabase::instance().load<vr::AudioClip>("Shared/UI/Sound/sound_click_ui");
    ASSERT_TRUE(clip);
    vr::VoiceParams music;
    music.bus = vr::AudioBus::Music;
    music.loop = true;
    const vr::VoiceId a = device->play(*clip, {}, 0);
    const vr::VoiceId m = device->play(*clip, music, 0);
    ASSERT_NE(a, 0u);
    ASSERT_NE(m, 0u);
    EXPECT_EQ(m & 0xFF, 0u); // music keeps its own channel
    EXPECT_EQ(device->liveVoices(), 2);
    // The driver consumes sound in real time, so the loop really sleeps. It allows about a second
    // for a 0.09 s clip and leaves as soon as the voice has ended.
    for (int i = 0; i < 100 && device->alive(a); ++i) {
        SDL_Delay(10);
        device->update(0.01f);
    }
    EXPECT_FALSE(device->alive(a));
    EXPECT_TRUE(device->alive(m));
    EXPECT_GT(device->position(m), 0.0);
    device->stop(m);
    // Zero here also shows that the finished effect gave its voice back, as only the music was
    // stopped by hand.
    EXPECT_EQ(device->liveVoices(), 0);
    EXPECT_GT(device->stats().callbacks, 0u);
}

} // namespace
