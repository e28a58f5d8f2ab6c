// The settings display: the stored switches, music on starting the home track, the language
// pick with its restart question, back to the display that opened it.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Toggle.h"
#include "game/anim/ListToggleItem.h"
#include "game/anim/ListTogglesGroup.h"
#include "game/meta/MGameSettingViewController.h"
#include "game/meta/SettingPanel.h"
#include "game/meta/SettingPanelToggle.h"
#include "game/nav/NoticePanel.h"
#include "game/res/AudioController.h"
#include "game/res/GameSetting.h"
#include "game/res/ResourceManager.h"
#include "game/util/Localization.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

// Each test starts with "EN" stored as the language and opens the real settings display over a
// plain one. Switches and tabs are worked through their toggles, and results are read back from
// the live settings, the store or the engine.
class Settings : public MetaFixture {
protected:
    // Stored before any display opens, because several tests take EN as the language in use:
    // picking EN must ask nothing, and a cancelled pick must return to it.
    Settings() { store().setString(Localization::LanguageType_Key, "EN"); }

    // The plain display goes first and gets three frames to settle, so the settings have something
    // to return to. It is kept in hud for the test of the way back.
    MGameSettingViewController* openSettings() {
        hud = nav->LoadDisplay<ViewController>();
        frames(3);
        auto* settings = nav->LoadDisplay<MGameSettingViewController>({}, false);
        frames(40); // the tabs listen once they are set up
        return settings;
    }
    // Flips a switch as a finger would.
    static void flip(const vr::Handle<SettingPanelToggle>& s, bool on) { s->toggle->setIsOn(on); }
    // Finds a tab by comparing its itemId with the number of the language. Callers use the result
    // unchecked, so ask only for languages that have a tab.
    static vr::Toggle* tab(SettingPanel* panel, LanguageType type) {
        for (const auto& item : panel->languageTogglesGroup->toggleItems)
            if (item && item->itemId == int(type)) return item->m_Toggle.get();
        return nullptr;
    }
    // Returns the first lit tab in the order CN, EN, TC, so a second lit tab further on would go
    // unnoticed. With none lit the result is -1, which equals no language and makes the comparison
    // fail.
    static LanguageType shownLanguage(SettingPanel* panel) {
        for (LanguageType type : {LanguageType::CN, LanguageType::EN, LanguageType::TC})
            if (tab(panel, type)->isOn()) return type;
        return LanguageType(-1);
    }
    NoticePanel* notice() { return game->noticePanel(); }

    ViewController* hud = nullptr;
};

TEST_F(Settings, AFreshInstallShowsMusicOffSoundAndVibrationOn) {
    SettingPanel* panel = openSettings()->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->musicPanelToggle->isOn());
    EXPECT_TRUE(panel->soundPanelToggle->isOn());
    EXPECT_TRUE(panel->vibrationToggle->isOn());
    EXPECT_EQ(shownLanguage(panel), LanguageType::EN);
}

TEST_F(Settings, SwitchesGoStraightToTheStoredSettings) {
    SettingPanel* panel = openSettings()->panel();
    flip(panel->soundPanelToggle, false);
    flip(panel->vibrationToggle, false);
    EXPECT_FALSE(game->gameSetting()->soundEffect());
    EXPECT_FALSE(game->gameSetting()->vibration());
    // The fallback of -1 is neither on nor off, so reading 0 proves that the key was really
    // written and not merely missing.
    EXPECT_EQ(store().getInt(GameSetting::kSoundEffectKey, -1), 0);
    EXPECT_EQ(store().getInt(GameSetting::kVibrationKey, -1), 0);
}

TEST_F(Settings, MusicOnPlaysTheHomeTrackAndOffStopsIt) {
    MGameSettingViewController* settings = openSettings();
    flip(settings->panel()->musicPanelToggle, true);
    AudioController* audio = AudioController::instance();
    ASSERT_NE(audio->musicSource(), nullptr);
    // The clip is compared as well as the playing state, since some other track playing would
    // satisfy isPlaying alone.
    EXPECT_EQ(audio->musicSource()->clip(), ResourceManager::LoadAudio(ResourceManager::homeSceneMusic));
    EXPECT_TRUE(audio->musicSource()->isPlaying());
    EXPECT_TRUE(game->gameSetting()->bgMusic());
    settings->OnMusicToggle(true); // the same state again: nothing
    EXPECT_TRUE(audio->musicSource()->isPlaying());
    flip(settings->panel()->musicPanelToggle, false);
    EXPECT_FALSE(game->gameSetting()->bgMusic());
    EXPECT_FALSE(audio->musicSource()->isPlaying());
}

TEST_F(Settings, TheSameLanguageAsksNothing) {
    SettingPanel* panel = openSettings()->panel();
    tab(panel, LanguageType::EN)->setIsOn(true);
    // No panel at all counts as no question, just like a panel that shows nothing.
    EXPECT_FALSE(notice() && notice()->isShowingNotice());
}

TEST_F(Settings, CancellingAnotherLanguagePutsTheTabsBack) {
    SettingPanel* panel = openSettings()->panel();
    tab(panel, LanguageType::CN)->setIsOn(true); // no switch touched before
    ASSERT_TRUE(notice() && notice()->isShowingNotice());
    notice()->OnClickCancel();
    frames(2);
    EXPECT_EQ(shownLanguage(panel), LanguageType::EN);
    // The pick must not reach the store before it is confirmed, so after a cancel the old code is
    // still there and no quit is requested.
    EXPECT_EQ(store().getString(Localization::LanguageType_Key), "EN");
    EXPECT_FALSE(engine.quitRequested());
}

TEST_F(Settings, ConfirmingAnotherLanguageStoresItAndRestarts) {
    SettingPanel* panel = openSettings()->panel();
    tab(panel, LanguageType::TC)->setIsOn(true);
    ASSERT_TRUE(notice() && notice()->isShowingNotice());
    notice()->OnClickConfirm();
    EXPECT_EQ(store().getString(Localization::LanguageType_Key), "TC");
    EXPECT_TRUE(engine.quitRequested());
    // The restart travels as a quit request whose report carries the new language code under
    // "restart".
    EXPECT_EQ(engine.report()["restart"], "TC");
}

TEST_F(Settings, BackReturnsToTheDisplayThatOpenedThem) {
    MGameSettingViewController* settings = openSettings();
    settings->panel()->GoBackToView();
    // Gives the change of displays time to finish before the top display is read.
    frames(40);
    EXPECT_EQ(nav->GetPeek(), hud);
    EXPECT_TRUE(hud->gameObject()->activeSelf());
}

TEST_F(Settings, TheTestModeSwitchShowsItsStoredState) {
    // Works on a GameSetting of its own over the same store, with no display open.
    GameSetting setting(store());
    setting.Load(); // loaded on
    EXPECT_TRUE(setting.testingMode());
    setting.testingMode(false);
    EXPECT_FALSE(setting.testingMode()); // and it can show off
    setting.testingMode(true);
    EXPECT_TRUE(setting.testingMode());
}

TEST_F(Settings, PagesOpenOnlyFromSafeConfiguredAddresses) {
    EXPECT_TRUE(SettingPanel::OpenConfiguredPage(SettingPanel::WebsiteUrlKey));
    EXPECT_FALSE(SettingPanel::OpenConfiguredPage("NoSuchUrl"));
    EXPECT_FALSE(SettingPanel::OpenConfiguredPage("GameVersionAESKey")); // not a link
}

} // namespace
