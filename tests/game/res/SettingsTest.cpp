/*
 * Checks that GameSetting loads its switches from the preference store, saves changes, and passes
 * them on to audio listeners and to haptics. The newest living settings object is the active one,
 * and haptics obey that one's vibration switch. Each test gets a fresh store, so a key is present
 * only if the test or Load wrote it.
 */
#include <string>
#include <vector>

#include "engine/platform/Haptics.h"
#include "game/res/GameSetting.h"
#include "tests/game/res/ResFixture.h"

namespace {

// Keeps the calls in order, so a test can check their sequence as well as their number.
struct Recorder : IAudioSetting {
    std::vector<std::string> calls;
    void SetMusic(bool on) override { calls.push_back(std::string("music ") + (on ? "on" : "off")); }
    void SetSound(bool on) override { calls.push_back(std::string("sound ") + (on ? "on" : "off")); }
};

using SettingsTest = ResFixture;

// The inner scope ends the first settings object before restartStore() destroys the store it
// refers to. The fallback of -1 tells a missing key from a saved 0, and so shows that the sound
// and vibration defaults were really written.
TEST_F(SettingsTest, FreshInstallDefaultsAndMusicSurvivesARestart) {
    {
        GameSetting s(*store);
        s.Load();
        EXPECT_TRUE(s.soundEffect());
        EXPECT_TRUE(s.vibration());
        EXPECT_FALSE(s.bgMusic());
        s.bgMusic(true);
        EXPECT_EQ(store->getInt(GameSetting::kBgMusicKey, -1), 1);
    }
    restartStore();
    GameSetting s(*store);
    s.Load();
    EXPECT_TRUE(s.bgMusic());
    EXPECT_EQ(store->getInt(GameSetting::kSoundEffectKey, -1), 1);
    EXPECT_EQ(store->getInt(GameSetting::kVibrationKey, -1), 1);
}

// A stored 2 reads as off, so the test is for equality with 1, not for a nonzero value.
TEST_F(SettingsTest, OnlyExactlyOneCountsAsOn) {
    store->setInt(GameSetting::kSoundEffectKey, 2);
    store->setInt(GameSetting::kVibrationKey, 0);
    store->setInt(GameSetting::kBgMusicKey, 1);
    GameSetting s(*store);
    s.Load();
    EXPECT_FALSE(s.soundEffect());
    EXPECT_FALSE(s.vibration());
    EXPECT_TRUE(s.bgMusic());
}

// Adding a listener reports the current state to it at once, music before sound, and a null
// listener is ignored. Setting the value already held neither calls nor saves, which leaves the
// music key absent after Load. The final change comes after removal, so the count stays at 2.
TEST_F(SettingsTest, ListenersHearChangesButNotRepeats) {
    GameSetting s(*store);
    s.Load();
    Recorder r;
    s.AddAudioSettingListener(&r);
    s.AddAudioSettingListener(nullptr);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"music off", "sound on"}));
    r.calls.clear();
    s.soundEffect(true);
    s.bgMusic(false);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_FALSE(store->hasKey(GameSetting::kBgMusicKey)); // nothing saved either
    s.soundEffect(false);
    s.bgMusic(true);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"sound off", "music on"}));
    EXPECT_EQ(store->getInt(GameSetting::kSoundEffectKey, -1), 0);
    s.RemoveAudioSettingListener(&r);
    s.soundEffect(true);
    EXPECT_EQ(r.calls.size(), 2u);
}

TEST_F(SettingsTest, HapticsFollowTheVibrationSwitch) {
    auto& haptics = vr::Haptics::instance();
    int rumbles = 0;
    // The comma expression counts the call and returns true to report that the rumble worked.
    haptics.setRumble([&](float, float, uint32_t) { return ++rumbles, true; });
    vr::Haptics::play(vr::HapticType::HeavyImpact); // no game settings yet
    EXPECT_EQ(rumbles, 0);
    {
        GameSetting s(*store);
        s.Load(); // vibration on by default
        vr::Haptics::play(vr::HapticType::HeavyImpact);
        vr::Haptics::play(vr::HapticType::Success);
        EXPECT_EQ(rumbles, 2);
        s.vibration(false);
        vr::Haptics::play(vr::HapticType::MediumImpact);
        EXPECT_EQ(rumbles, 2);
        s.vibration(true);
        vr::Haptics::play(vr::HapticType::MediumImpact);
        EXPECT_EQ(rumbles, 3);
    }
    vr::Haptics::play(vr::HapticType::MediumImpact); // the settings are gone with the game
    EXPECT_EQ(rumbles, 3);
    // The haptics object outlives the test, and the callback refers to the local counter, so it
    // has to be taken out here.
    haptics.setRumble(nullptr);
}

// Switching vibration off in newer must not reach older, which is not loaded again. Once newer is
// gone, older's own switch, still on, lets the next impact through.
TEST_F(SettingsTest, WhenTheNewestSettingsGoTheOlderOnesTakeOver) {
    auto& haptics = vr::Haptics::instance();
    int rumbles = 0;
    haptics.setRumble([&](float, float, uint32_t) { return ++rumbles, true; });
    GameSetting older(*store);
    older.Load(); // vibration on
    {
        GameSetting newer(*store);
        newer.Load();
        newer.vibration(false);
        EXPECT_EQ(GameSetting::Active(), &newer);
        vr::Haptics::play(vr::HapticType::HeavyImpact);
        EXPECT_EQ(rumbles, 0);
    }
    EXPECT_EQ(GameSetting::Active(), &older);
    vr::Haptics::play(vr::HapticType::HeavyImpact); // the older one's switch holds again
    EXPECT_EQ(rumbles, 1);
    haptics.setRumble(nullptr);
}

} // namespace
