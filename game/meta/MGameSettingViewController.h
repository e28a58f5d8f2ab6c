#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/battle/GameSettingViewController.h"
#include "game/meta/SettingPanelData.h"
#include "game/meta/UISettingListener.h"

class SettingPanel;

// This game's settings display. Every switch goes straight to the game settings; a new
// language is stored and the game restarts to show it.
class MGameSettingViewController : public GameSettingViewController, public UISettingListener {
    VR_COMPONENT(MGameSettingViewController, GameSettingViewController)
public:
    MGameSettingViewController() = default;
    MGameSettingViewController(const MGameSettingViewController& other)
        : GameSettingViewController(other), uiPrefabPath(other.uiPrefabPath) {}
    static void Describe(vr::TypeBuilder<MGameSettingViewController>& t);

    std::string uiPrefabPath = "Scene/Home/UI/SettingPanel/SettingPanel";

    SettingPanel* panel() const { return m_GameSettingPanel.get(); }
    const SettingPanelData& data() const { return m_SettingPanelData; }

    void WillLoadView(LoadEnd onEnd) override;
    void WillHideView() override;
    void OnViewDelete() override;

    void OnMusicToggle(bool isOn) override;
    void OnSoundToggle(bool isOn) override;
    void OnVibrationToggle(bool isOn) override;
    void OnLanguageType(LanguageType type) override;
    void OnTestMode(bool isOn) override;
    void ShowRestartNotice(LanguageType toSetLangType);
    // Stores the language and asks the run to end and start again.
    static void RestartWithLanguage(LanguageType type);

private:
    void FillData();

    SettingPanelData m_SettingPanelData;
    vr::Handle<SettingPanel> m_GameSettingPanel;
};
