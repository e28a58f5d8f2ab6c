#pragma once
#include <cstdint>
#include <memory>

namespace vr {

class AudioClip;

// One playing sound inside a backend; 0 is "none".
using VoiceId = uint32_t;

enum class AudioBus { Effects, Music };

// What a voice sounds like right now; sources push it every frame (position and volume can
// change while it plays).
struct VoiceParams {
    float gainLeft = 1.f;
    float gainRight = 1.f;
    float pitch = 1.f;
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
};

// Where voices are mixed: SDL2_mixer on a device, or nothing at all (headless), which still
// keeps time so that "is it playing" answers the same.
// Music has a stream of its own, one voice wide: a music voice always plays, taking the stream
// over from the one before (which ends), and effects never use it, however many there are.
// A voice's bus is fixed when it starts.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Starts `clip` at `offset` seconds; 0 when it cannot play (no free effect voice, undecodable).
    virtual VoiceId play(const AudioClip& clip, const VoiceParams& params, double offset) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void setParams(VoiceId voice, const VoiceParams& params) = 0;
    // True from play until stop or the natural end (a paused voice still counts).
    virtual bool alive(VoiceId voice) const = 0;
    // Playback position in seconds of the clip.
    virtual double position(VoiceId voice) const = 0;
    virtual int liveVoices() const = 0;
    // Effect voices and the music voice together.
    virtual int maxVoices() const = 0;
    // Once per frame: advance clocks (headless) and reclaim voices that ended.
    virtual void update(float realDelta) = 0;
};

} // namespace vr
