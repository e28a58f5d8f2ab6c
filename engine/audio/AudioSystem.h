#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vr {

class AudioClip;
class AudioListener;
class AudioSource;

// The engine's audio: the backend (SDL2_mixer in a window, null when headless), the
// listener, bus volumes, and a record of what played (tests and run reports read it).
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(bool headless);
    ~AudioSystem() override;

    // The running engine's audio system; nothing without an engine.
    static AudioSystem* current();

    AudioBackend& backend() { return *backend_; }
    // Swaps the backend (tests, benchmarks); sounds playing on the old one end.
    void useBackend(std::unique_ptr<AudioBackend> backend);

    float busVolume(AudioBus bus) const { return busVolume_[int(bus)]; }
    void setBusVolume(AudioBus bus, float volume) { busVolume_[int(bus)] = volume; }

    void setListener(AudioListener* listener);
    void clearListener(const AudioListener* listener);
    // Where sounds are heard from: the listener's position and its right-hand direction.
    Vector3 listenerPosition() const;
    Vector3 listenerRight() const;

    // Sources with a voice get their spatial gains refreshed once per frame.
    void track(AudioSource* source);

    void recordPlay(const AudioClip& clip);
    const std::map<std::string, int>& playCounts() const { return playCounts_; }
    int totalPlays() const { return totalPlays_; }

    void onEndFrame() override;

private:
    std::unique_ptr<AudioBackend> backend_;
    float busVolume_[2] = {1.f, 1.f};
    Handle<AudioListener> listener_;
    std::vector<Handle<AudioSource>> tracked_;
    std::map<std::string, int> playCounts_;
    int totalPlays_ = 0;
};

} // namespace vr
