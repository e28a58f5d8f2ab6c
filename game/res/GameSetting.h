#pragma once
#include <vector>

#include "engine/platform/PrefStore.h"
#include "game/res/IAudioSetting.h"

// The music, sound-effect and vibration switches, kept in the preference store (1 on,
// 0 off) and pushed to every registered listener. The vibration switch also gates haptics.
class GameSetting {
public:
    static constexpr const char* kSoundEffectKey = "_GameSetting_SoundEffect_";
    static constexpr const char* kBgMusicKey = "_GameSetting_BGM_";
    static constexpr const char* kVibrationKey = "_GameSetting_Vibration_";

    explicit GameSetting(vr::PrefStore& store = vr::PrefStore::instance());
    ~GameSetting();
    GameSetting(const GameSetting&) = delete;
    GameSetting& operator=(const GameSetting&) = delete;

    // The settings the game runs with (the newest alive), so a re-created audio player can
    // find them; nothing before the game made one.
    static GameSetting* Active();

    void Load();
    void LoadTestingMode() { m_TestingMode = true; }
    void Save();

    bool soundEffect() const { return m_SoundEffect; }
    void soundEffect(bool value);
    bool bgMusic() const { return m_BgMusic; }
    void bgMusic(bool value);
    bool vibration() const { return m_Vibration; }
    void vibration(bool value);
    bool testingMode() const { return m_TestingMode; }
    void testingMode(bool value);

    // Ignores nothing-listeners and repeats; tells a new listener the switches at once.
    void AddAudioSettingListener(IAudioSetting* l);
    void RemoveAudioSettingListener(IAudioSetting* l);
    // For a listener about to go, whichever live settings it joined.
    static void RemoveListenerEverywhere(IAudioSetting* l);

private:
    void PushVibration() const;

    vr::PrefStore& m_Store;
    std::vector<IAudioSetting*> audioSettings; // listeners remove themselves before they go
    bool m_SoundEffect = true;
    bool m_BgMusic = false;
    bool m_Vibration = false;
    bool m_TestingMode = false;
};
