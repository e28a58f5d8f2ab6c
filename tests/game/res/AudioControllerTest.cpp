/*
 * Plays clips through the one AudioController of a headless engine and checks which source each
 * gets, when that source returns to the pool and what the switches do to it. Time passes by
 * stepping frames of 1/60 s, so the tests count frames instead of waiting. App and window events
 * go in through AppLifecycle, and the last tests tie the player to GameSetting, which tells its
 * listeners about switched settings.
 */
#include <SDL.h>

#include <functional>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/AppLifecycle.h"
#include "game/res/Audio.h"
#include "game/res/AudioController.h"
#include "game/res/GameSetting.h"
#include "game/res/LoopAudioPlayer.h"
#include "game/res/ResourceManager.h"
#include "tests/game/res/ResFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class AudioControllerTest : public ResFixture {
protected:
    // The engine belongs to the base class, so it is already running when these members ask for
    // the player and load their clips.
    AudioController& player = *AudioController::instance();
    std::shared_ptr<vr::AudioClip> click = ResourceManager::LoadUIAudio(Audio::btn_common);
    std::shared_ptr<vr::AudioClip> home = ResourceManager::Load<vr::AudioClip>(ResourceManager::homeSceneMusic);
    std::shared_ptr<vr::AudioClip> battle = ResourceManager::Load<vr::AudioClip>(ResourceManager::battleSceneMusic);

    // Stops the current track first, so a test that wants Play itself to replace a track must call
    // Play directly. The null source lets the player choose one from its pool.
    vr::AudioSource* music(const std::shared_ptr<vr::AudioClip>& clip) {
        player.StopAllMusic();
        return player.Play(clip, vr::Vector3(0.f), true, nullptr, true, 0.5f);
    }
    // SDL's word, as the app passes it on between frames.
    void app(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        vr::AppLifecycle::deliver(e, engine);
    }
    void window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        vr::AppLifecycle::deliver(e, engine);
    }
};

TEST_F(AudioControllerTest, OneInstanceFoundOrMade) {
    EXPECT_EQ(AudioController::instance(), &player);
    EXPECT_EQ(player.gameObject()->name(), "AudioController");
    ASSERT_TRUE(player.pool());
    EXPECT_TRUE(player.pool()->GetTemplate());
}

// Before any track has played, a refused one leaves musicSource() null. Once h has started,
// switching music off only silences it: h stays the music source even through the StopAllMusic
// inside music(battle), and switching on again resumes h, not the refused track.
TEST_F(AudioControllerTest, SwitchesOffPlayNothing) {
    player.SetSound(false);
    EXPECT_EQ(player.Play(click), nullptr);
    player.SetMusic(false);
    EXPECT_EQ(music(home), nullptr);
    EXPECT_EQ(player.musicSource(), nullptr);
    player.SetMusic(true);
    vr::AudioSource* h = music(home);
    player.SetMusic(false);
    EXPECT_EQ(music(battle), nullptr);
    EXPECT_EQ(player.musicSource(), h);
    EXPECT_FALSE(h->isPlaying());
    player.SetMusic(true);
    EXPECT_TRUE(h->isPlaying());
}

TEST_F(AudioControllerTest, MissingClipIsAnError) {
    vr::test::LogCapture log;
    EXPECT_EQ(player.PlayBattleSound("no_such_sound", vr::Vector3(0.f), 1.f), nullptr);
    EXPECT_TRUE(log.contains("要播放的音效为空！"));
}

// Ten frames are about 0.167 s, enough for both clicks to end and be swept. The pool must undo
// what the last use changed, so b's volume goes from 0.5 back to 1. Of the two free sources, the
// next Play is expected to get b.
TEST_F(AudioControllerTest, OneShotsUseTheirOwnSourcesAndGoBackAfterTheyEnd) {
    vr::AudioSource* a = player.Play(click);
    vr::AudioSource* b = player.Play(click, vr::Vector3(1, 0, 0), 0.5f);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(b->volume(), 0.5f);
    EXPECT_EQ(b->transform().position(), vr::Vector3(1, 0, 0));
    EXPECT_EQ(player.activeList().size(), 2u);
    frames(10); // the click lasts 0.09 s
    EXPECT_TRUE(player.activeList().empty());
    EXPECT_EQ(player.pool()->InactiveCount(), 2u);
    EXPECT_FLOAT_EQ(b->volume(), 1.f);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // Reused, not created again.
    EXPECT_EQ(player.Play(click), b);
}

// The old source falls silent inside Play's caller at once, but it reaches the pool in the next
// frame's sweep. That is why the inactive count is 0 straight after the change and 1 a frame
// later.
TEST_F(AudioControllerTest, ANewTrackStopsTheOldOneWhichGoesBackNextFrame) {
    vr::AudioSource* h = music(home);
    frames(1);
    vr::AudioSource* b = music(battle);
    EXPECT_NE(h, b);
    EXPECT_FALSE(h->isPlaying());
    EXPECT_EQ(player.musicSource(), b);
    EXPECT_EQ(player.pool()->InactiveCount(), 0u);
    frames(1);
    EXPECT_EQ(player.pool()->InactiveCount(), 1u);
    EXPECT_TRUE(b->isPlaying());
}

// Effects taking every voice they may have cannot keep a new track off the music stream, nor
// can the old track, which the new one replaces at once.
TEST_F(AudioControllerTest, ATrackStartedOverAnotherPlaysOnTheMusicStream) {
    // Two looping effects and one track make up the three given to the backend, so the second
    // track has room only if the first gives way.
    vr::AudioSystem::current()->useBackend(std::make_unique<vr::NullAudioBackend>(3));
    vr::AudioSource* effects[] = {player.Play(click, true), player.Play(click, true)};
    // Play is called directly, since music() would stop the old track beforehand and hide whether
    // Play does so.
    vr::AudioSource* h = player.Play(home, vr::Vector3(0.f), true, nullptr, true, 0.5f);
    vr::AudioSource* b = player.Play(battle, vr::Vector3(0.f), true, nullptr, true, 0.5f);
    ASSERT_TRUE(h && b);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(h->isPlaying());
    EXPECT_EQ(player.musicSource(), b);
    for (vr::AudioSource* e : effects) EXPECT_TRUE(e->isPlaying());
    frames(1);
    EXPECT_EQ(player.pool()->InactiveCount(), 1u);
}

// The sweep collects sources that have ended, so it must tell a paused track from a finished one.
// Thirty frames of pause may neither free the source nor move its position.
TEST_F(AudioControllerTest, PausedMusicSurvivesTheSweepAndCarriesOn) {
    vr::AudioSource* h = music(home);
    frames(60);
    player.PauseMusic();
    const double at = h->time();
    frames(30);
    EXPECT_EQ(player.musicSource(), h);
    EXPECT_TRUE(h->isPaused());
    player.ResumeMusic();
    EXPECT_TRUE(h->isPlaying());
    EXPECT_NEAR(h->time(), at, 1e-6);
    player.SetMusicSpeed(1.5f);
    EXPECT_FLOAT_EQ(h->pitch(), 1.5f);
}

// Both cases run on the same playing track, so the second starts where the first left off. Played
// time reaches 1.0, 1.5, 2.5 and 3.0 s, and the time away adds nothing. Thirty frames after coming
// back must add 0.5 s, with 0.02 s of tolerance for frame steps.
TEST_F(AudioControllerTest, MusicHoldsItsPlaceWhileTheGameIsAwayAndCarriesOnFromThere) {
    vr::AudioSource* h = music(home);
    const struct {
        const char* how;
        std::function<void()> leave, back;
    } cases[] = {
        {"phone", [&] { app(SDL_APP_WILLENTERBACKGROUND); }, [&] { app(SDL_APP_DIDENTERFOREGROUND); }},
        {"window", [&] { window(SDL_WINDOWEVENT_MINIMIZED); }, [&] { window(SDL_WINDOWEVENT_RESTORED); }},
    };
    for (const auto& c : cases) {
        frames(60);
        const double at = h->time();
        c.leave();
        EXPECT_TRUE(h->isPaused()) << c.how;
        frames(30);
        EXPECT_EQ(player.musicSource(), h) << c.how; // the sweep keeps a paused track
        EXPECT_NEAR(h->time(), at, 1e-6) << c.how;
        c.back();
        EXPECT_TRUE(h->isPlaying()) << c.how;
        frames(30);
        EXPECT_NEAR(h->time(), at + 0.5, 0.02) << c.how;
    }
}

// The order matters: music is switched off while the game is away, so coming back must check the
// switch and not simply resume what leaving had paused.
TEST_F(AudioControllerTest, MusicSwitchedOffStaysSilentWhenTheGameComesBack) {
    vr::AudioSource* h = music(home);
    app(SDL_APP_WILLENTERBACKGROUND);
    player.SetMusic(false);
    app(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(h->isPlaying());
}

// The two frames give the sweep its chance to return the source yet again after two explicit
// stops. One inactive entry shows that none of these repeats counted.
TEST_F(AudioControllerTest, ASourceGoesBackToThePoolOnce) {
    vr::AudioSource* a = player.Play(click);
    player.Stop(a);
    player.Stop(a);
    frames(2);
    EXPECT_EQ(player.pool()->InactiveCount(), 1u);
    // A source the caller owns is never taken into the pool.
    auto* own = vr::SceneObject::create("Own")->addComponent<vr::AudioSource>();
    EXPECT_EQ(player.Play(click, vr::Vector3(0.f), false, own, false, 1.f), own);
    player.Stop(own);
    EXPECT_EQ(player.pool()->InactiveCount(), 1u);
    EXPECT_TRUE(own->gameObject()->activeSelf());
}

// A null argument selects the default sound. Half a second later it is still the single active
// entry, and StopLoopAudio empties the list without needing a frame.
TEST_F(AudioControllerTest, LoopingSoundKeepsPlayingUntilStoppedByClip) {
    LoopAudioPlayer loop;
    loop.PlayLoopAudio(nullptr);
    frames(30);
    ASSERT_EQ(player.activeList().size(), 1u);
    vr::AudioSource* s = player.activeList()[0].get();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip()->path(), "Shared/UI/Sound/sound_grow_ui");
    loop.StopLoopAudio(nullptr);
    EXPECT_TRUE(player.activeList().empty());
}

// The player is registered with older, but newer has become the active settings by the time it is
// destroyed. It must therefore be dropped from the settings that hold it, not just from the active
// ones.
TEST_F(AudioControllerTest, APlayerThatGoesLeavesNoSettingsCallingIt) {
    GameSetting older(*store);
    older.Load();
    older.AddAudioSettingListener(&player);
    GameSetting newer(*store); // the active settings change under the player
    player.gameObject()->destroyNow();
    older.bgMusic(true); // would call the destroyed player (the sanitizer run sees it)
    older.soundEffect(false);
    SUCCEED();
}

// The new player is never added as a listener by this test, yet it starts with music off and
// follows the later change. The fixture's player reference is dead after destroyNow(), so
// everything from there on uses again.
TEST_F(AudioControllerTest, ARecreatedPlayerHearsTheSettings) {
    GameSetting settings(*store);
    settings.Load(); // music off on a fresh install
    settings.AddAudioSettingListener(&player);
    EXPECT_FALSE(player.MusicOn);
    const vr::Handle<AudioController> first(&player);
    player.gameObject()->destroyNow();
    AudioController* again = AudioController::instance();
    ASSERT_TRUE(again);
    EXPECT_FALSE(first);
    EXPECT_FALSE(again->MusicOn);
    settings.bgMusic(true);
    EXPECT_TRUE(again->MusicOn);
}

} // namespace
