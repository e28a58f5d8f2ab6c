/*
 * Makes an enabled listener the one heard, and on disable gives that place up only if it still
 * holds it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace vr {

VR_REGISTER_COMPONENT(AudioListener);

void AudioListener::onEnable() {
    if (auto* audio = AudioSystem::current()) audio->setListener(this);
}

void AudioListener::onDisable() {
    if (auto* audio = AudioSystem::current()) audio->clearListener(this);
}

} // namespace vr
