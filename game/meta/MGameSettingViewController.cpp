/*
 * Keeps a copy of the settings for the panel and writes each change back to the game settings.
 * FillData loads the copy before the panel is initialised, and the toggle handlers update copy and
 * setting together. Language is the exception: the copy keeps the current one while a notice asks
 * for a restart, so declining can restore the panel from it. Only RestartWithLanguage stores the
 * new choice.
 */
#include "game/meta/MGameSettingViewController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/meta/SettingPanel.h"
#include "game/res/AudioController.h"
#include "game/res/GameSetting.h"
#include "game/res/ResourceManager.h"
#include "game/shell/Game.h"
#include "game/shell/InstantiateWith.h"
#include "game/util/AppBuildInfo.h"
#include "game/util/GameDebug.h"
#include "game/util/Localization.h"
#include "game/util/StringFormat.h"
#include "game/util/TextForm.h"

VR_REGISTER_COMPONENT(MGameSettingViewController);

void MGameSettingViewController::Describe(vr::TypeBuilder<MGameSettingViewController>& t) {
    t.field("uiPrefabPath", &MGameSettingViewController::uiPrefabPath);
}

void MGameSettingViewController::WillLoadView(LoadEnd onEnd) {
    // The panel is made once and reused until OnViewDelete, but its data is read afresh on every
    // load.
    if (!m_GameSettingPanel)
        if (SettingPanel* made = InstantiateWith<SettingPanel>(uiPrefabPath, &transform())) {
            made->SetViewController(this);
            m_GameSettingPanel = vr::Handle<SettingPanel>(made);
        }
    FillData();
    if (SettingPanel* shown = panel()) shown->Init(m_SettingPanelData);
    GameSettingViewController::WillLoadView(std::move(onEnd));
}

void MGameSettingViewController::FillData() {
    const Game* game = Game::Instance();
    // A running game supplies its own settings object; the active one is used only when there is
    // no game. With neither, the switches keep the values already in the copy.
    if (const GameSetting* setting = game ? game->gameSetting() : GameSetting::Active()) {
        m_SettingPanelData.musicOn = setting->bgMusic();
        m_SettingPanelData.soundOn = setting->soundEffect();
        m_SettingPanelData.vibrationOn = setting->vibration();
        // A stored testing mode shows as on only in an alpha build.
        m_SettingPanelData.TestingMode = setting->testingMode() && AppBuildInfo::IsAlpha();
    }
    m_SettingPanelData.languageType = Localization::language();
}

void MGameSettingViewController::WillHideView() {
    GameSettingViewController::WillHideView();
    if (SettingPanel* shown = panel()) shown->PlayHideAnim();
}

void MGameSettingViewController::OnViewDelete() {
    GameSettingViewController::OnViewDelete();
    if (SettingPanel* shown = panel()) shown->gameObject()->destroy();
    m_GameSettingPanel.reset();
}

namespace {
// Makes the same choice as FillData, so changes go to the object that the values were read from.
GameSetting* Settings() {
    const Game* game = Game::Instance();
    return game ? game->gameSetting() : GameSetting::Active();
}
} // namespace

void MGameSettingViewController::OnMusicToggle(bool isOn) {
    GameDebug::Log(StringFormat::Format("设置音乐开关：{0}", TextForm::Of(isOn)));
    // A repeat of the current value stops here; otherwise a second "on" would restart the music
    // from the beginning.
    if (isOn == m_SettingPanelData.musicOn) return;
    m_SettingPanelData.musicOn = isOn;
    // Stored before any playback starts, so the setting already says on when the clip is played.
    if (GameSetting* setting = Settings()) setting->bgMusic(isOn);
    AudioController* audio = AudioController::instance();
    if (!isOn || !audio) return;
    // Stops whatever is playing first, so the home music does not sound on top of another track.
    // Switching off returns above and only stores the setting.
    audio->StopAllMusic();
    if (auto clip = ResourceManager::LoadAudio(ResourceManager::homeSceneMusic))
        audio->Play(clip, audio->transform().position(), true, nullptr, true, 0.5f);
}

void MGameSettingViewController::OnSoundToggle(bool isOn) {
    GameDebug::Log(StringFormat::Format("设置音效开关：{0}", TextForm::Of(isOn)));
    m_SettingPanelData.soundOn = isOn;
    if (GameSetting* setting = Settings()) setting->soundEffect(isOn);
}

void MGameSettingViewController::OnVibrationToggle(bool isOn) {
    GameDebug::Log(StringFormat::Format("设置震动开关：{0}", TextForm::Of(isOn)));
    m_SettingPanelData.vibrationOn = isOn;
    if (GameSetting* setting = Settings()) setting->vibration(isOn);
}

void MGameSettingViewController::OnTestMode(bool isOn) {
    m_SettingPanelData.TestingMode = isOn;
    if (GameSetting* setting = Settings()) setting->testingMode(isOn);
}

void MGameSettingViewController::OnLanguageType(LanguageType type) {
    // Choosing the language already in use asks nothing. The copy is left alone here, as the
    // notice's second button needs the old value.
    if (type != m_SettingPanelData.languageType) ShowRestartNotice(type);
}

void MGameSettingViewController::ShowRestartNotice(LanguageType toSetLangType) {
    Game* game = Game::Instance();
    if (!game) return;
    // The notice can outlive this display, so the callback that restores the panel goes through a
    // handle. The restart callback captures only the language and needs no display.
    const vr::Handle<MGameSettingViewController> self(this);
    game->ShowNoticePanelWithTwoBtn(
        Localization::instance().GetValue("setting_panel_restart_content"),
        [toSetLangType] { RestartWithLanguage(toSetLangType); },
        [self] {
            // Put the switches and the language tabs back as they were.
            if (MGameSettingViewController* display = self.get())
                if (SettingPanel* shown = display->panel()) shown->Init(display->m_SettingPanelData);
        });
}

void MGameSettingViewController::RestartWithLanguage(LanguageType type) {
    // The language is set and everything saved before the quit is requested, so the choice is in
    // place when the run ends.
    Localization::setLanguage(type);
    if (Game* game = Game::Instance()) game->SaveAll();
    if (vr::Engine* engine = vr::Engine::tryCurrent()) {
        // The report names the chosen language under "restart", which sets this quit apart from an
        // ordinary one. Without an engine the language is still set, but no quit is requested.
        engine->report()["restart"] = ToString(type);
        engine->requestQuit();
    }
}
