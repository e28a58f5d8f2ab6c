/*
 * Plays clips on pooled audio sources and takes the sources back when they end. The shorter play
 * calls lead to the six-argument Play, which checks the matching switch, gets a source, sets it up
 * and enters it in m_ActiveList. Each frame lateUpdate sweeps that list and hands ended sources to
 * Stop, which resets and recycles them. The source in m_MusicSource is exempt from recycling until
 * another track replaces it. The switches come from the active GameSetting, joined in awake and
 * left in onDestroy.
 */
#include "game/res/AudioController.h"
#include "game/util/GameDebug.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/res/GameSetting.h"
#include "game/res/ResourceManager.h"

VR_REGISTER_COMPONENT(AudioController);

vr::Handle<AudioController> AudioController::_instance;

// Tries the remembered handle, then a search of the scene, and creates an object last. A created
// controller enters itself in _instance from awake.
AudioController* AudioController::instance() {
    if (AudioController* known = _instance.get()) return known;
    vr::Engine* engine = vr::Engine::tryCurrent();
    if (!engine) return nullptr;
    if (auto* found = engine->scene().findObjectOfType<AudioController>(true)) return (_instance = found).get();
    return vr::SceneObject::create("AudioController")->addComponent<AudioController>();
}

void AudioController::awake() {
    // A second controller does not displace one that is still alive.
    if (!_instance) _instance = this;
    Pool* pool = gameObject()->getComponent<Pool>();
    if (!pool) pool = gameObject()->addComponent<Pool>();
    pool->SetTemplate(ResourceManager::LoadPrefab(ResourceManager::audioSourceTemPath));
    m_Pool = pool;
    // A player made again after its predecessor was destroyed must hear the switches too.
    if (GameSetting* settings = GameSetting::Active()) settings->AddAudioSettingListener(this);
}

void AudioController::onDestroy() {
    // The settings it joined may no longer be the active ones.
    GameSetting::RemoveListenerEverywhere(this);
    // Another live controller keeps its registration; only this one or a dead handle is cleared.
    if (_instance.get() == this || !_instance) _instance.reset();
}

// Switching off stops the source but keeps it in m_MusicSource, so switching on can play the same
// track again.
void AudioController::SetMusic(bool isOn) {
    if (isOn == MusicOn) return;
    if (vr::AudioSource* music = m_MusicSource.get()) {
        if (isOn)
            music->play();
        else
            music->stop();
    }
    MusicOn = isOn;
}

vr::AudioSource* AudioController::PlayUISound(std::string_view audio, float volume) {
    GameDebug::Log("PlayUISound:" + std::string(audio));
    return PlayUISound(audio, false, volume);
}

// Counts as an effect, so SoundOn gates it and not MusicOn.
vr::AudioSource* AudioController::PlayUISound(std::string_view audio, bool loop, float volume) {
    return Play(ResourceManager::LoadUIAudio(audio), transform().position(), loop, nullptr, false, volume);
}

vr::AudioSource* AudioController::PlayBattleSound(std::string_view audio, const vr::Vector3& position, float volume) {
    return PlayBattleSound(audio, position, false, volume);
}

vr::AudioSource* AudioController::PlayBattleSound(std::string_view audio, const vr::Vector3& position, bool loop,
                                                  float volume) {
    return Play(ResourceManager::LoadBattleSceneAudio(audio), position, loop, nullptr, false, volume);
}

vr::AudioSource* AudioController::PlayPetSound(int petId, std::string_view audio, const vr::Vector3& position,
                                               float volume) {
    return Play(ResourceManager::LoadPetSceneAudio(petId, audio), position, false, nullptr, false, volume);
}

// Plays once at full volume from the controller's own position, as an effect.
vr::AudioSource* AudioController::Play(const Clip& clip) {
    return Play(clip, transform().position(), false, nullptr, false, 1.f);
}

vr::AudioSource* AudioController::Play(const Clip& clip, const vr::Vector3& pos) {
    return Play(clip, pos, false, nullptr, false, 1.f);
}

vr::AudioSource* AudioController::Play(const Clip& clip, const vr::Vector3& pos, float volume) {
    return Play(clip, pos, false, nullptr, false, volume);
}

vr::AudioSource* AudioController::Play(const Clip& clip, bool loop) {
    return Play(clip, transform().position(), loop, nullptr, false, 1.f);
}

// A source passed in by the caller is used as it is and stays out of m_ActiveList, so it is never
// recycled here. With the switch off, no source is taken from the pool and m_MusicSource stays
// unchanged.
vr::AudioSource* AudioController::Play(const Clip& clip, const vr::Vector3& pos, bool loop, vr::AudioSource* source,
                                       bool isMusic, float volume) {
    if (!clip) {
        GameDebug::LogError("要播放的音效为空！");
        return nullptr;
    }
    if (!(isMusic ? MusicOn : SoundOn)) return nullptr;
    vr::AudioSource* src = source;
    if (!src) {
        vr::SceneObject* go = m_Pool ? m_Pool->Gen() : nullptr;
        src = go ? go->getComponent<vr::AudioSource>() : nullptr;
        if (!src) {
            GameDebug::LogError("AudioController: the audio source template has no AudioSource");
            // The object was already taken from the pool, so it is handed back before giving up.
            if (go) m_Pool->Recycle(go);
            return nullptr;
        }
    }
    src->transform().setPosition(pos);
    src->setVolume(volume);
    // Asking for the loop that this source is already playing changes only its position and
    // volume, so the sound does not start over. A different clip, or loop set to false, restarts
    // the source.
    const bool keepsLooping = loop && src->loop() && src->clip() == clip && src->isPlaying();
    if (!keepsLooping) {
        src->stop();
        src->setClip(clip);
        src->setLoop(loop);
        src->setBus(isMusic ? vr::AudioBus::Music : vr::AudioBus::Effects);
        src->gameObject()->setActive(true);
        src->play();
    }
    if (!source && !IsActive(src)) m_ActiveList.emplace_back(src);
    if (isMusic) {
        vr::AudioSource* previous = m_MusicSource.get();
        // The old track stops now and, no longer the music, goes back at the next sweep.
        if (previous && previous != src) Stop(previous);
        // Assigned after the Stop above: at that moment the old source still counts as the music,
        // so Stop silences it but leaves it in m_ActiveList for lateUpdate.
        m_MusicSource = src;
    }
    return src;
}

bool AudioController::IsActive(const vr::AudioSource* source) const {
    return std::any_of(m_ActiveList.begin(), m_ActiveList.end(), [source](auto& h) { return h.get() == source; });
}

// The clip is found again by name and compared by pointer, so the match needs the loader to return
// the same clip object that is playing.
void AudioController::StopBattleSound(std::string_view audio) {
    if (auto clip = ResourceManager::LoadBattleSceneAudio(audio)) Stop(clip);
}

// Stops only the first match in the list, so two sources with the same clip need two calls.
// Returning at once also matters because Stop erases from the list being walked.
void AudioController::Stop(const Clip& clip) {
    for (auto& h : m_ActiveList)
        if (vr::AudioSource* s = h.get(); s && s->clip() == clip) return Stop(s);
}

void AudioController::Stop(vr::AudioSource* audioSource) {
    if (!audioSource) return;
    audioSource->stop();
    if (audioSource == m_MusicSource.get()) return;
    // Only sources this player took from the pool go back, and only once.
    const auto it = std::find_if(m_ActiveList.begin(), m_ActiveList.end(),
                                 [audioSource](auto& h) { return h.get() == audioSource; });
    if (it == m_ActiveList.end()) return;
    m_ActiveList.erase(it);
    // Play sets the volume itself but not the pitch, so without these resets the next sound on
    // this source would inherit the old speed.
    audioSource->setVolume(1.f);
    audioSource->setPitch(1.f); // a former music source may have been sped up
    audioSource->setBus(vr::AudioBus::Effects);
    if (Pool* pool = m_Pool.get()) pool->Recycle(audioSource->gameObject());
}

// The source stays in m_MusicSource, so ResumeMusic can still play it.
void AudioController::StopAllMusic() { Stop(m_MusicSource.get()); }

void AudioController::PauseMusic() {
    if (vr::AudioSource* music = m_MusicSource.get(); music && MusicOn) music->pause();
}

void AudioController::ResumeMusic() {
    if (vr::AudioSource* music = m_MusicSource.get(); music && MusicOn) music->play(); // a paused track carries on
}

// Speed is set through the pitch; 1 is the normal value.
void AudioController::SetMusicSpeed(float speed) {
    if (vr::AudioSource* music = m_MusicSource.get()) music->setPitch(speed);
}

void AudioController::OnApplicationPause(bool paused) {
    vr::AudioSource* music = m_MusicSource.get();
    if (!music || !MusicOn) return;
    // Nothing else silences the game while it is away; play() resumes a paused track.
    if (paused) music->pause();
    else if (!music->isPlaying()) music->play();
}

// Once per frame after the updates: every ended source goes back. A paused one has not
// ended (the paused music must carry on where it stopped).
void AudioController::lateUpdate() {
    // Dropping dead handles first lets the loop below use each pointer without a null check.
    std::erase_if(m_ActiveList, [](auto& h) { return !h; });
    // Collected first, because Stop erases from m_ActiveList and would invalidate a loop over it.
    std::vector<vr::AudioSource*> ended;
    for (auto& h : m_ActiveList)
        if (vr::AudioSource* s = h.get(); !s->isPlaying() && !s->isPaused()) ended.push_back(s);
    for (vr::AudioSource* s : ended)
        Stop(s);
}
