/*
 * Owns the audio backend and connects it to sources and the listener, which find this system
 * through current(). Sources start voices on the backend directly, then enlist through track(). At
 * the end of each frame the system has them push their parameters and afterwards advances the
 * backend.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"

namespace vr {
namespace {
constexpr int kAudioSystemOrder = 700;

std::unique_ptr<AudioBackend> openBackend(bool headless) {
    // A device that fails to open falls back to the silent backend, so backend_ is never null;
    // useBackend() keeps that true by ignoring null.
    if (!headless)
        if (auto device = SdlAudioBackend::open()) return device;
    return std::make_unique<NullAudioBackend>();
}

[[maybe_unused]] const bool registered = SystemRegistry::add(
    kAudioSystemOrder, [](Engine& engine) { return std::make_unique<AudioSystem>(engine.headless()); });
} // namespace

AudioSystem::AudioSystem(bool headless) : backend_(openBackend(headless)) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::current() {
    Engine* engine = Engine::tryCurrent();
    return engine ? engine->system<AudioSystem>() : nullptr;
}

void AudioSystem::useBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend) backend_ = std::move(backend);
}

void AudioSystem::setListener(AudioListener* listener) { listener_ = Handle<AudioListener>(listener); }

void AudioSystem::clearListener(const AudioListener* listener) {
    // If A is enabled, then B, disabling A must leave B heard. Disabling B leaves no listener
    // rather than returning to A, and positions are then measured from the origin.
    if (listener_.get() == listener) listener_.reset();
}

Vector3 AudioSystem::listenerPosition() const {
    AudioListener* l = listener_.get();
    return l ? l->transform().position() : Vector3(0.f);
}

Vector3 AudioSystem::listenerRight() const {
    AudioListener* l = listener_.get();
    return l ? l->transform().right() : math::right();
}

void AudioSystem::track(AudioSource* source) { tracked_.emplace_back(source); }

void AudioSystem::recordPlay(const AudioClip& clip) {
    ++playCounts_[clip.path()];
    ++totalPlays_;
}

void AudioSystem::onEndFrame() {
    // The predicate also does the work: refreshVoice() pushes parameters and reports whether the
    // source still has a voice.
    std::erase_if(tracked_, [](const Handle<AudioSource>& h) {
        AudioSource* s = h.get();
        return !s || !s->refreshVoice();
    });
    Engine* engine = Engine::tryCurrent();
    // Unscaled time keeps voices at real speed when game time is slowed or stopped.
    backend_->update(engine ? engine->time().unscaledDeltaTime : 0.f);
}

} // namespace vr
