/*
 * Holds the switches, saves each change of them and forwards it to listeners or to haptics. The
 * setters share one path: ignore an equal value, store it, notify, then save. Live objects are
 * tracked in g_live, and only the newest may drive haptics.
 */
#include "game/res/GameSetting.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Haptics.h"

namespace {
// Every live settings object, oldest first; the newest is the one the game runs with.
std::vector<GameSetting*> g_live;
}

GameSetting::GameSetting(vr::PrefStore& store) : m_Store(store) { g_live.push_back(this); }

GameSetting::~GameSetting() {
    // Asked before the erase, since afterwards Active() names another object.
    const bool wasActive = Active() == this;
    std::erase(g_live, this);
    if (!wasActive) return;
    // The newest that is left takes over, haptics switch included.
    if (GameSetting* next = Active()) next->PushVibration();
    else vr::Haptics::instance().setEnabled(false);
}

GameSetting* GameSetting::Active() { return g_live.empty() ? nullptr : g_live.back(); }

void GameSetting::RemoveListenerEverywhere(IAudioSetting* l) {
    for (GameSetting* settings : g_live) settings->RemoveAudioSettingListener(l);
}

void GameSetting::Load() {
    // Without a stored value sound and vibration start on and music off. Listeners are not told
    // here; one that registers later receives the loaded values.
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
    // Walks a copy, so a listener may add or remove listeners during the call.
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

// An older settings object can change its own switch without touching the device.
void GameSetting::PushVibration() const {
    if (Active() == this) vr::Haptics::instance().setEnabled(m_Vibration);
}
