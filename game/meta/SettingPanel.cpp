/*
 * Connects the widgets of the settings view to the rest of the game. Init puts the given state on
 * the switches without reporting it, and start hooks them up so that a player's change runs the
 * matching handler, which passes it to the controller if that implements UISettingListener.
 * Language picks take the same route from the tab group. The panel stores no choice itself:
 * m_SettingPanelData stays as Init received it. The page buttons share OpenConfiguredPage, and
 * leaving goes through the navigation stack.
 */
#include "game/meta/SettingPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/anim/ListTogglesGroup.h"
#include "game/meta/SettingPanelToggle.h"
#include "game/meta/UISettingListener.h"
#include "game/nav/ViewController.h"
#include "game/nav/ViewControllerNav.h"
#include "game/sdk/ISDKController.h"
#include "game/shell/Game.h"
#include "game/util/AppBuildInfo.h"
#include "game/util/GameDebug.h"
#include "game/util/Localization.h"
#include "game/util/SharedConfig.h"

VR_REGISTER_COMPONENT(SettingPanel);

// Copies the widget handles only. The panel data of a copy starts at its defaults, so a copy needs
// its own Init before data() means anything.
SettingPanel::SettingPanel(const SettingPanel& other)
    : PanelCommon(other), gameIdText(other.gameIdText), settingNoticeText(other.settingNoticeText),
      musicPanelToggle(other.musicPanelToggle), soundPanelToggle(other.soundPanelToggle),
      vibrationToggle(other.vibrationToggle), testModeToggle(other.testModeToggle),
      languageTogglesGroup(other.languageTogglesGroup), reviewBtn(other.reviewBtn), shareRewardGo(other.shareRewardGo) {
}

void SettingPanel::Describe(vr::TypeBuilder<SettingPanel>& t) {
    t.field("gameIdText", &SettingPanel::gameIdText)
        .field("settingNoticeText", &SettingPanel::settingNoticeText)
        .field("musicPanelToggle", &SettingPanel::musicPanelToggle)
        .field("soundPanelToggle", &SettingPanel::soundPanelToggle)
        .field("vibrationToggle", &SettingPanel::vibrationToggle)
        .field("testModeToggle", &SettingPanel::testModeToggle)
        .field("languageTogglesGroup", &SettingPanel::languageTogglesGroup)
        .field("reviewBtn", &SettingPanel::reviewBtn)
        .field("shareRewardGo", &SettingPanel::shareRewardGo)
        .method("OnClickReview", &SettingPanel::OnClickReview)
        .method("OnClickShare", &SettingPanel::OnClickShare)
        .method("OnClickFacebookWebsite", &SettingPanel::OnClickFacebookWebsite)
        .method("OnClickWebsite", &SettingPanel::OnClickWebsite)
        .method("GoBackToView", &SettingPanel::GoBackToView);
}

// A key that was never stored reads as 0, so the guide counts as not shown until a positive number
// is saved.
bool SettingPanel::s_ShowedShareGuide() { return vr::PrefStore::instance().getInt(ShareGuideKey, 0) > 0; }

void SettingPanel::Init(const SettingPanelData& panelData) {
    m_SettingPanelData = panelData;
    // This overload of isOn sets the state without notifying, so filling the panel does not come
    // back to the listener as if the player had changed something.
    if (SettingPanelToggle* s = musicPanelToggle.get()) s->isOn(panelData.musicOn);
    if (SettingPanelToggle* s = vibrationToggle.get()) s->isOn(panelData.vibrationOn);
    if (SettingPanelToggle* s = soundPanelToggle.get()) s->isOn(panelData.soundOn);
    if (SettingPanelToggle* s = testModeToggle.get()) {
        s->isOn(panelData.TestingMode);
        // Only test builds offer the test mode.
        s->gameObject()->setActive(AppBuildInfo::IsAlpha());
    }
    if (ListTogglesGroup* group = languageTogglesGroup.get()) {
        // The group keeps the callback, so it holds a handle instead of a bare this: once the
        // panel is gone, a late pick finds null and does nothing.
        const vr::Handle<SettingPanel> self(this);
        group->Init(
            [self](int type) {
                if (SettingPanel* panel = self.get()) panel->OnLanguageSelect(type);
            },
            static_cast<int>(panelData.languageType));
    }
}

void SettingPanel::start() {
    PanelCommon::start();
    const vr::Handle<SettingPanel> self(this);
    // One helper serves the four switches by taking the handler as a member pointer. The stored
    // lambda captures the handle and the pointer by value, because it outlives this call.
    // Assigning onToggleValue replaces any earlier receiver, so each switch reports to one place.
    auto connect = [&](const vr::Handle<SettingPanelToggle>& toggle, void (SettingPanel::*handler)(bool)) {
        if (SettingPanelToggle* s = toggle.get())
            s->onToggleValue = [self, handler](bool on) {
                if (SettingPanel* panel = self.get()) (panel->*handler)(on);
            };
    };
    connect(musicPanelToggle, &SettingPanel::OnMusicToggle);
    connect(soundPanelToggle, &SettingPanel::OnSoundToggle);
    connect(vibrationToggle, &SettingPanel::OnVibrationToggle);
    connect(testModeToggle, &SettingPanel::OnTestingModeToggle);
    // The notice is a static localization key shared by all settings panels. It is read once here,
    // so it has to be set before the panel starts; an empty key blanks the text.
    if (vr::Text* text = settingNoticeText.get())
        text->setText(settingNotice.empty() ? std::string() : Localization::instance().GetValue(settingNotice));
    vr::SceneObject* share = shareRewardGo.get();
    // What gets hidden is two levels above shareRewardGo, so moving that object in the hierarchy
    // changes what disappears. If the object, its parent or its grandparent is missing, nothing is
    // hidden.
    vr::Transform* parent = share ? share->transform().parent() : nullptr;
    // No share reward is offered.
    if (vr::Transform* grand = parent ? parent->parent() : nullptr) grand->gameObject()->setActive(false);
}

// Looked up again for each change instead of being cached. The result is null when there is no
// controller or it does not implement the interface, and the callers then drop the change.
UISettingListener* SettingPanel::listener() const { return dynamic_cast<UISettingListener*>(Controller()); }

void SettingPanel::OnMusicToggle(bool isOn) {
    if (UISettingListener* l = listener()) l->OnMusicToggle(isOn);
}
void SettingPanel::OnSoundToggle(bool isOn) {
    if (UISettingListener* l = listener()) l->OnSoundToggle(isOn);
}
void SettingPanel::OnVibrationToggle(bool isOn) {
    if (UISettingListener* l = listener()) l->OnVibrationToggle(isOn);
}
void SettingPanel::OnTestingModeToggle(bool isOn) {
    if (UISettingListener* l = listener()) l->OnTestMode(isOn);
}

void SettingPanel::OnLanguageSelect(int type) {
    GameDebug::Log(std::string("OnLanguageSelect:") + ToString(m_SettingPanelData.languageType));
    // The tab group sends a plain int, so it is checked before the cast. The check relies on CN
    // being the lowest and TC the highest value of LanguageType; a language added outside that
    // range would be ignored here.
    if (type < static_cast<int>(LanguageType::CN) || type > static_cast<int>(LanguageType::TC)) return;
    // The listener is found here too, so a language pick counts before any switch was touched.
    if (UISettingListener* l = listener()) l->OnLanguageType(static_cast<LanguageType>(type));
}

void SettingPanel::OnClickReview() {
    // The desktop's store page goes through the host bridge.
    Game* game = Game::Instance();
    // Either the game or its controller may be absent, and both cases end in the log line below.
    if (ISDKController* sdk = game ? game->SdkController() : nullptr)
        sdk->GotoMarket();
    else
        GameDebug::Log("OnClickReview: no host bridge");
}

void SettingPanel::OnClickShare() { GameDebug::Log("OnClickShare !"); }

void SettingPanel::OnClickFacebookWebsite() { OpenConfiguredPage(SocialPageUrlKey); }

void SettingPanel::OnClickWebsite() {
    GameDebug::Log("OnClickWebsite !");
    OpenConfiguredPage(WebsiteUrlKey);
}

bool SettingPanel::OpenConfiguredPage(const char* key) {
    const std::string url = SharedConfig::Text(key);
    // An address must be present and also accepted by UrlOpener before it is opened. The log names
    // the key, not the address.
    if (url.empty() || !vr::UrlOpener::IsAllowed(url)) {
        GameDebug::Log(std::string("Settings: no safe address for ") + key);
        return false;
    }
    return vr::UrlOpener::Open(url);
}

void SettingPanel::GoBackToView() {
    // Back to the display that opened the settings, which stayed below them.
    ViewController* display = Controller();
    ViewControllerNav* nav = display ? display->parentNav() : nullptr;
    // Going back needs another display below and this one on top. With a stack of one, the
    // settings are the root and popping would leave nothing to show; if another display is on top,
    // the pop would not be aimed at this one.
    if (nav && nav->StackCount() > 1 && nav->GetPeek() == display)
        nav->GoBackToPreDC();
    else
        GameDebug::LogError("Settings: no display below to go back to");
}
