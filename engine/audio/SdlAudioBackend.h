#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace vr {

// Timing of the device's mix callback, for the benchmark and diagnostics.
struct MixStats {
    uint64_t callbacks = 0;
    double averageMs = 0;
    double worstMs = 0;
    double periodMs = 0; // the time one callback's buffer lasts; beyond it sound drops out
    uint64_t overruns = 0; // callbacks that took longer than that
};

// SDL2_mixer on the default device. Each voice owns one mixer channel; channel 0 is the music
// stream, the others are for effects. A channel plays a silent carrier in a loop and the voice's effect writes the clip
// into it, resampled by pitch and panned, so pitch changes, pause/resume and loops are
// sample-exact and the clip ends when the voice says so.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 128;
    static constexpr int kRate = 44100;
    static constexpr int kBufferFrames = 1024;

    // Nothing (one error logged) when no device opens.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    VoiceId play(const AudioClip& clip, const VoiceParams& params, double offset) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setParams(VoiceId voice, const VoiceParams& params) override;
    bool alive(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    int liveVoices() const override;
    int maxVoices() const override { return kChannels; }
    void update(float realDelta) override;

    MixStats stats() const;
    void resetStats();

    struct Voice {
        std::shared_ptr<Mix_Chunk> chunk; // decoded clip, S16 stereo at kRate
        const int16_t* samples = nullptr;
        uint64_t frames = 0;
        double cursor = 0; // in frames; audio thread only while playing
        std::atomic<float> gainLeft{1}, gainRight{1}, pitch{1};
        std::atomic<bool> loop{false};
        std::atomic<bool> finished{false};
        std::atomic<double> position{0}; // seconds, published by the audio thread
        uint32_t generation = 0;
        bool busy = false;
    };

private:
    SdlAudioBackend();
    Voice* find(VoiceId voice) const;
    int takeChannel(AudioBus bus);
    std::shared_ptr<Mix_Chunk> decode(const AudioClip& clip) const;

    static void markStart(void* self, uint8_t* stream, int len);
    static void markEnd(void* self, uint8_t* stream, int len);

    std::vector<uint8_t> carrier_;
    std::shared_ptr<Mix_Chunk> carrierChunk_;
    std::unique_ptr<std::array<Voice, kChannels>> voices_;
    uint64_t mixStartNs_ = 0; // audio thread only
    std::atomic<uint64_t> callbacks_{0}, totalNs_{0}, worstNs_{0}, overruns_{0};
};

} // namespace vr
