#include "game/res/GameSetting.h"

#include <algorithm>

#include "engine/platform/Haptics.h"

namespace {
GameSetting* g_active = nullptr;
}

GameSetting::GameSetting(vr::PrefStore& store) : m_Store(store) { g_active = this; }

GameSetting::~GameSetting() {
    if (g_active != this) return;
    g_active = nullptr;
    vr::Haptics::instance().setEnabled(false);
}

GameSetting* GameSetting::Active() { return g_active; }

void GameSetting::Load() {
    m_SoundEffect = m_Store.getInt(kSoundEffectKey, 1) == 1;
    m_BgMusic = m_Store.getInt(kBgMusicKey, 0) == 1;
    m_Vibration = m_Store.getInt(kVibrationKey, 1) == 1;
    m_TestingMode = true;
    PushVibration();
}

void GameSetting::Save() {
    m_Store.setInt(kSoundEffectKey, m_SoundEffect ? 1 : 0);
    m_Store.setInt(kBgMusicKey, m_BgMusic ? 1 : 0);
    m_Store.setInt(kVibrationKey, m_Vibration ? 1 : 0);
    m_Store.save();
}

void GameSetting::soundEffect(bool value) {
    if (value == m_SoundEffect) return;
    m_SoundEffect = value;
    for (IAudioSetting* l : std::vector(audioSettings)) l->SetSound(value);
    Save();
}

void GameSetting::bgMusic(bool value) {
    if (value == m_BgMusic) return;
    m_BgMusic = value;
    for (IAudioSetting* l : std::vector(audioSettings)) l->SetMusic(value);
    Save();
}

void GameSetting::vibration(bool value) {
    if (value == m_Vibration) return;
    m_Vibration = value;
    PushVibration();
    Save();
}

void GameSetting::testingMode(bool value) {
    if (value == m_TestingMode) return;
    m_TestingMode = value;
    Save();
}

void GameSetting::AddAudioSettingListener(IAudioSetting* l) {
    if (!l || std::find(audioSettings.begin(), audioSettings.end(), l) != audioSettings.end()) return;
    audioSettings.push_back(l);
    l->SetMusic(m_BgMusic);
    l->SetSound(m_SoundEffect);
}

void GameSetting::RemoveAudioSettingListener(IAudioSetting* l) { std::erase(audioSettings, l); }

void GameSetting::PushVibration() const {
    if (g_active == this) vr::Haptics::instance().setEnabled(m_Vibration);
}
