/*
 * Plays a clip through one backend voice, whose id the source keeps in voice_ (0 for none). play()
 * starts the voice and enlists the source with the AudioSystem, which then calls refreshVoice()
 * each frame to push freshly computed gains, pitch and loop. Setters only store values, so a
 * sounding voice hears them at the next refresh. Once the voice is gone, refreshVoice() returns
 * false and the source drops off the list until it plays again.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/MasterVolume.h"

namespace vr {

VR_REGISTER_COMPONENT(AudioSource);

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("loop", &AudioSource::loop_)
        .field("mute", &AudioSource::mute_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("spatialBlend", &AudioSource::spatialBlend_)
        .field("minDistance", &AudioSource::minDistance_)
        .field("maxDistance", &AudioSource::maxDistance_)
        .field("bus", &AudioSource::bus_);
    t.method("Play", &AudioSource::play).method("Stop", &AudioSource::stop);
}

// A copy is a new source: it does not share the original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), volume_(other.volume_), pitch_(other.pitch_), loop_(other.loop_),
      mute_(other.mute_), playOnAwake_(other.playOnAwake_), spatialBlend_(other.spatialBlend_),
      minDistance_(other.minDistance_), maxDistance_(other.maxDistance_), bus_(other.bus_) {}

// Copies start with voice_ at 0, so destroying one does not stop the original's sound.
AudioSource::~AudioSource() { stop(); }

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves it playing.
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
    // The floor keeps the distance ratio in voiceParams() above zero, and the far limit never
    // falls below the near one: (0, 0) becomes 0.01 and 0.01.
    minDistance_ = std::max(0.01f, minDistance);
    maxDistance_ = std::max(minDistance_, maxDistance);
}

void AudioSource::play() {
    AudioSystem* audio = AudioSystem::current();
    if (!audio || !clip_) return;
    if (isPaused()) return unPause();
    stop();
    voice_ = audio->backend().play(*clip_, voiceParams(), 0.0);
    // No free voice or an undecodable clip ends here, so failed starts are neither counted nor
    // tracked.
    if (!voice_) return;
    audio->recordPlay(*clip_);
    // After a stop and replay within one frame the source is still listed, and the flag prevents a
    // second entry.
    if (!tracked_) audio->track(this);
    tracked_ = true;
}

void AudioSource::stop() {
    if (voice_)
        if (AudioSystem* audio = AudioSystem::current()) audio->backend().stop(voice_);
    // Cleared even when there is no audio system left to tell, as can happen when no engine is
    // running.
    voice_ = 0;
    paused_ = false;
}

void AudioSource::pause() {
    if (!isPlaying()) return;
    // No null check is needed, since isPlaying() is true only when an audio system exists.
    AudioSystem::current()->backend().setPaused(voice_, true);
    paused_ = true;
}

void AudioSource::unPause() {
    if (!isPaused()) return;
    paused_ = false;
    if (AudioSystem* audio = AudioSystem::current()) audio->backend().setPaused(voice_, false);
}

bool AudioSource::isPlaying() const {
    if (!voice_ || paused_) return false;
    AudioSystem* audio = AudioSystem::current();
    return audio && audio->backend().alive(voice_);
}

double AudioSource::time() const {
    AudioSystem* audio = AudioSystem::current();
    return voice_ && audio ? audio->backend().position(voice_) : 0.0;
}

VoiceParams AudioSource::voiceParams() const {
    VoiceParams p;
    p.pitch = pitch_;
    p.loop = loop_;
    p.bus = bus_;
    AudioSystem* audio = AudioSystem::current();
    // Muting zeroes the gain but leaves the voice running, so unmuting comes back further into the
    // clip.
    float gain = mute_ ? 0.f : std::max(0.f, volume_) * (audio ? audio->busVolume(bus_) : 1.f) * MasterVolume::get();
    float pan = 0.f;
    const float blend = std::clamp(spatialBlend_, 0.f, 1.f);
    if (blend > 0.f && audio && gameObject()) {
        const Vector3 offset = gameObject()->transform().position() - audio->listenerPosition();
        const float distance = glm::length(offset);
        const float heard = std::clamp(distance, minDistance_, maxDistance_);
        const float attenuation = heard > 0.f ? minDistance_ / heard : 1.f;
        // Blend moves the gain from flat towards fully attenuated: minDistance 1 at distance 4
        // attenuates to 0.25, and a blend of 0.5 gives 1 - 0.75 * 0.5 = 0.625.
        gain *= 1.f + (attenuation - 1.f) * blend;
        // A source on top of the listener has no direction to normalise, so it stays centred.
        if (distance > 1e-4f) pan = glm::dot(offset / distance, audio->listenerRight()) * blend;
    }
    // Equal-power pan, unity in the centre.
    const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * math::kPi / 4.f;
    // In the centre the angle is pi/4 and both factors are 1. At pan 1 it is pi/2: left falls to 0
    // while right, which would be 1.41, is capped at 1.
    p.gainLeft = gain * std::min(1.f, std::sqrt(2.f) * std::cos(angle));
    p.gainRight = gain * std::min(1.f, std::sqrt(2.f) * std::sin(angle));
    return p;
}

bool AudioSource::refreshVoice() {
    AudioSystem* audio = AudioSystem::current();
    if (voice_ && audio && !audio->backend().alive(voice_)) {
        voice_ = 0;
        paused_ = false;
    }
    // The assignment is intended: clearing tracked_ as the system drops the source lets the next
    // play() list it again.
    if (!voice_ || !audio) return tracked_ = false;
    audio->backend().setParams(voice_, voiceParams());
    return true;
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

} // namespace vr
