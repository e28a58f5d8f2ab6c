#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/meta/SettingPanelData.h"
#include "game/nav/PanelCommon.h"

namespace vr {
class Button;
class SceneObject;
class Text;
} // namespace vr
class ListTogglesGroup;
class SettingPanelToggle;
class UISettingListener;

// The settings panel: music, sound and vibration switches, the language tabs, the review,
// website and social page buttons and, in test builds only, the test mode switch.
class SettingPanel : public PanelCommon {
    VR_COMPONENT(SettingPanel, PanelCommon)
public:
    static constexpr const char* WebsiteUrlKey = "WebsiteUrl";
    static constexpr const char* SocialPageUrlKey = "SocialPageUrl";
    static constexpr const char* ShareGuideKey = "ShareGuide";
    static inline std::string settingNotice;

    SettingPanel() = default;
    SettingPanel(const SettingPanel& other);
    static void Describe(vr::TypeBuilder<SettingPanel>& t);

    vr::Handle<vr::Text> gameIdText;
    vr::Handle<vr::Text> settingNoticeText;
    vr::Handle<SettingPanelToggle> musicPanelToggle;
    vr::Handle<SettingPanelToggle> soundPanelToggle;
    vr::Handle<SettingPanelToggle> vibrationToggle;
    vr::Handle<SettingPanelToggle> testModeToggle;
    vr::Handle<ListTogglesGroup> languageTogglesGroup;
    vr::Handle<vr::Button> reviewBtn;
    vr::Handle<vr::SceneObject> shareRewardGo;

    static bool s_ShowedShareGuide();

    void Init(const SettingPanelData& panelData);
    const SettingPanelData& data() const { return m_SettingPanelData; }

    void OnMusicToggle(bool isOn);
    void OnSoundToggle(bool isOn);
    void OnVibrationToggle(bool isOn);
    void OnTestingModeToggle(bool isOn);
    void OnLanguageSelect(int type);

    void OnClickReview();
    void OnClickShare();
    void OnClickFacebookWebsite();
    void OnClickWebsite();
    void GoBackToView() override;
    // Opens a configured page; a missing or unsafe address is only logged.
    static bool OpenConfiguredPage(const char* key);

protected:
    void start() override;

private:
    UISettingListener* listener() const;

    SettingPanelData m_SettingPanelData;
};
