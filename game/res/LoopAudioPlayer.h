#pragma once
#include "game/res/IPlayLoopAudio.h"

// The standard IPlayLoopAudio: "sound_grow_ui" unless another clip was set, looped through
// the audio player.
class LoopAudioPlayer : public IPlayLoopAudio {
public:
    std::shared_ptr<vr::AudioClip> toPlayAudio() override;
    void toPlayAudio(std::shared_ptr<vr::AudioClip> audio) override { m_Audio = std::move(audio); }
    // An absent clip means the one set here.
    void PlayLoopAudio(std::shared_ptr<vr::AudioClip> audio) override;
    void StopLoopAudio(std::shared_ptr<vr::AudioClip> audio) override;

private:
    std::shared_ptr<vr::AudioClip> m_Audio;
};
