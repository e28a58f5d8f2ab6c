/*
 * Starts and stops a looping effect through the AudioController, loading the default clip on first
 * use.
 */
#include "game/res/LoopAudioPlayer.h"

#include "game/res/Audio.h"
#include "game/res/AudioController.h"
#include "game/res/ResourceManager.h"

std::shared_ptr<vr::AudioClip> LoopAudioPlayer::toPlayAudio() {
    if (!m_Audio) m_Audio = ResourceManager::LoadUIAudio(Audio::num_add);
    return m_Audio;
}

void LoopAudioPlayer::PlayLoopAudio(std::shared_ptr<vr::AudioClip> audio) {
    if (AudioController* player = AudioController::instance()) player->Play(audio ? audio : toPlayAudio(), true);
}

void LoopAudioPlayer::StopLoopAudio(std::shared_ptr<vr::AudioClip> audio) {
    // The loop is found by its clip, so pass the same one as to PlayLoopAudio.
    if (AudioController* player = AudioController::instance()) player->Stop(audio ? audio : toPlayAudio());
}
