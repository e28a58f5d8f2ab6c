#pragma once
#include <algorithm>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace vr {

// Headless mixing: no sound, but each voice keeps its place in the clip by frame time, so
// one-shots end and loops wrap exactly as they would on a device. One of the `maxVoices` is
// the music stream.
class NullAudioBackend : public AudioBackend {
public:
    explicit NullAudioBackend(int maxVoices = 256) : maxVoices_(std::max(2, maxVoices)) {}
    const char* name() const override { return "null"; }
    VoiceId play(const AudioClip& clip, const VoiceParams& params, double offset) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setParams(VoiceId voice, const VoiceParams& params) override;
    bool alive(VoiceId voice) const override { return voices_.count(voice) > 0; }
    double position(VoiceId voice) const override;
    int liveVoices() const override { return int(voices_.size()); }
    int maxVoices() const override { return maxVoices_; }
    void update(float realDelta) override;

private:
    struct Voice {
        double length = 0;
        double position = 0;
        VoiceParams params;
        bool paused = false;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId music_ = 0; // the voice on the music stream
    VoiceId next_ = 1;
    int maxVoices_;
};

} // namespace vr
