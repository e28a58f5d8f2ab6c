/*
 * Simulates playback without sound: play() records a voice with its clip length, and update()
 * moves its position by frame time and pitch until it wraps or ends. An ended voice is erased, so
 * its id being in the map is what alive means.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace vr {

VoiceId NullAudioBackend::play(const AudioClip& clip, const VoiceParams& params, double offset) {
    const bool music = params.bus == AudioBus::Music;
    // With no music music_ is 0, an id not in the map, and stopping it does nothing. For effects
    // the music voice is left out of the count: with 256 voices, 255 effects fit.
    if (music) stop(music_);
    else if (int(voices_.size() - voices_.count(music_)) >= maxVoices_ - 1) return 0;
    const VoiceId id = next_++;
    voices_[id] = Voice{clip.length(), std::max(0.0, offset), params, false};
    if (music) music_ = id;
    return id;
}

void NullAudioBackend::stop(VoiceId voice) {
    voices_.erase(voice);
    if (voice == music_) music_ = 0;
}

void NullAudioBackend::setPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::setParams(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

double NullAudioBackend::position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void NullAudioBackend::update(float realDelta) {
    std::vector<VoiceId> ended;
    for (auto& [id, v] : voices_) {
        if (v.paused) continue;
        // A negative pitch holds the position still rather than running backwards.
        v.position += double(realDelta) * std::max(0.f, v.params.pitch);
        if (v.position < v.length) continue;
        // Keeps the overshoot: 2.5 in a 2-second loop becomes 0.5. A zero-length clip ends even
        // when looping.
        if (v.params.loop && v.length > 0) v.position = std::fmod(v.position, v.length);
        else ended.push_back(id);
    }
    // Stopped after the loop because erasing would invalidate the iterator in use.
    for (VoiceId id : ended) stop(id);
}

} // namespace vr
