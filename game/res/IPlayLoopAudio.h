#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

// Loops a counting sound while a number runs up (number widgets, rank progress).
class IPlayLoopAudio {
public:
    virtual ~IPlayLoopAudio() = default;
    virtual std::shared_ptr<vr::AudioClip> toPlayAudio() = 0;
    virtual void toPlayAudio(std::shared_ptr<vr::AudioClip> audio) = 0;
    virtual void PlayLoopAudio(std::shared_ptr<vr::AudioClip> audio) = 0;
    virtual void StopLoopAudio(std::shared_ptr<vr::AudioClip> audio) = 0;
};
