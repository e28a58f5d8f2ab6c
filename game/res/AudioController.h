#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/res/IAudioSetting.h"
#include "game/res/Pool.h"

// The one player of music and sound effects. Sources come from a pool built on the audio
// source template; each one-shot goes back to the pool in the frame after it ended.
class AudioController : public vr::Component, public IAudioSetting {
    VR_COMPONENT(AudioController, vr::Component)

public:
    AudioController() = default;
    // A copy keeps the switches only; sources and pool belong to the original.
    AudioController(const AudioController& other)
        : vr::Component(other), IAudioSetting(other), MusicOn(other.MusicOn), SoundOn(other.SoundOn) {}

    // Found in the scene or created on an object "AudioController"; nothing without an engine.
    static AudioController* instance();

    void SetMusic(bool isOn) override;
    void SetSound(bool isOn) override { SoundOn = isOn; }

    vr::AudioSource* PlayUISound(std::string_view audio, float volume);
    vr::AudioSource* PlayUISound(std::string_view audio, bool loop, float volume);
    vr::AudioSource* PlayBattleSound(std::string_view audio, const vr::Vector3& position, float volume);
    vr::AudioSource* PlayBattleSound(std::string_view audio, const vr::Vector3& position, bool loop, float volume);
    vr::AudioSource* PlayPetSound(int petId, std::string_view audio, const vr::Vector3& position, float volume);

    using Clip = std::shared_ptr<vr::AudioClip>;
    vr::AudioSource* Play(const Clip& clip);
    vr::AudioSource* Play(const Clip& clip, const vr::Vector3& pos);
    vr::AudioSource* Play(const Clip& clip, const vr::Vector3& pos, float volume);
    vr::AudioSource* Play(const Clip& clip, bool loop);
    // The core: the source used, or nothing (no clip, switch off, no source).
    vr::AudioSource* Play(const Clip& clip, const vr::Vector3& pos, bool loop, vr::AudioSource* source, bool isMusic,
                          float volume);

    void StopBattleSound(std::string_view audio);
    void Stop(const Clip& clip);
    // Stops a source and, when it came from the pool and is not the music, returns it.
    void Stop(vr::AudioSource* audioSource);
    void StopAllMusic();
    void PauseMusic();
    void ResumeMusic();
    void SetMusicSpeed(float speed);
    // The app went into (true) or came back from (false) the background: the music holds its
    // place meanwhile and carries on from there.
    void OnApplicationPause(bool paused);

    vr::AudioSource* musicSource() const { return m_MusicSource.get(); }
    const std::vector<vr::Handle<vr::AudioSource>>& activeList() const { return m_ActiveList; }
    Pool* pool() const { return m_Pool.get(); }

    bool MusicOn = true;
    bool SoundOn = true;

protected:
    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override { OnApplicationPause(paused); }

private:
    bool IsActive(const vr::AudioSource* source) const;

    static vr::Handle<AudioController> _instance;
    vr::Handle<Pool> m_Pool;
    std::vector<vr::Handle<vr::AudioSource>> m_ActiveList;
    vr::Handle<vr::AudioSource> m_MusicSource;
};
