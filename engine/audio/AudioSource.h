#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace vr {

// Plays one clip at its object's position. Volume falls off with distance to the listener
// beyond `minDistance` (1/distance, held from `maxDistance` on) as far as `spatialBlend`
// says (0 flat, 1 fully positional). A paused source is not playing; unPause (or play)
// carries on from where it paused. Disabling the object stops it.
class AudioSource : public Component {
    VR_COMPONENT(AudioSource, vr::Component)

public:
    static void Describe(TypeBuilder<AudioSource>& t);

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops what was playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume; }
    float pitch() const { return pitch_; }
    void setPitch(float pitch) { pitch_ = pitch; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend) { spatialBlend_ = blend; }
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void setDistances(float minDistance, float maxDistance);
    AudioBus bus() const { return bus_; }
    void setBus(AudioBus bus) { bus_ = bus; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // From the start; a paused source resumes instead.
    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    bool isPaused() const { return paused_ && voice_ != 0; }
    // Seconds into the clip.
    double time() const;

    // What the backend should hear now (gains from volume, bus and distance).
    VoiceParams voiceParams() const;
    // Pushes the current parameters to a live voice; false once there is none.
    bool refreshVoice();

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    float spatialBlend_ = 0.f;
    float minDistance_ = 1.f;
    float maxDistance_ = 500.f;
    AudioBus bus_ = AudioBus::Effects;
    VoiceId voice_ = 0;
    bool paused_ = false;
    bool tracked_ = false; // listed with the audio system for per-frame refreshes
};

} // namespace vr

VR_ENUM_NAMES(vr::AudioBus, "Effects", "Music");
