// Demo/Audio: plays every sound the game names, one per frame, then both music tracks,
// through the audio player, and reports what played, what was missing and what went back
// to the pool.
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/res/Audio.h"
#include "game/res/AudioController.h"
#include "game/res/ResourceManager.h"

namespace {

// Works through its queue in update, one sound a frame, so that the sounds don't all start
// together. When the queue is used up, both music tracks are tried in a single frame, and after
// that only the report is refreshed.
class AudioDemo : public vr::Component {
    VR_COMPONENT(AudioDemo, vr::Component)

protected:
    void start() override {
        // The flag picks the play call later: true goes to PlayUISound, false to PlayBattleSound
        // at this object's position.
        for (const char* name : Audio::uiSounds) queue_.push_back({name, true});
        for (const char* name : Audio::battleSounds) queue_.push_back({name, false});
    }

    void update() override {
        AudioController* player = AudioController::instance();
        // Without a player nothing leaves the queue, so no sound is skipped or counted as missing
        // while waiting for one.
        if (!player) return;
        if (next_ < queue_.size()) {
            const auto& [name, ui] = queue_[next_++];
            const bool ok = ui ? player->PlayUISound(name, 1.f) != nullptr
                               : player->PlayBattleSound(name, transform().position(), 1.f) != nullptr;
            record(ok, name);
        } else if (!musicStarted_) {
            // Set before the tracks are tried, so a track that fails to load is recorded once and
            // not retried every frame.
            musicStarted_ = true;
            for (const char* track : {ResourceManager::homeSceneMusic, ResourceManager::battleSceneMusic}) {
                // Stops the earlier track first, so the second replaces the first within the same
                // frame and is the one left playing.
                player->StopAllMusic();
                auto clip = ResourceManager::Load<vr::AudioClip>(track);
                record(clip && player->Play(clip, vr::Vector3(0.f), true, nullptr, true, 0.5f), track);
            }
        }
        report(*player);
    }

private:
    void record(bool ok, const std::string& name) {
        if (ok) ++played_;
        else missing_.push_back(name);
    }

    void report(const AudioController& player) const {
        auto& out = vr::Engine::current().report()["audio"];
        vr::AudioSystem* audio = vr::AudioSystem::current();
        // The 2 stands for the two music tracks, which are not in the queue. Once all is done,
        // played and missing add up to this figure.
        out["named"] = queue_.size() + 2;
        out["played"] = played_;
        out["missing"] = missing_.size();
        out["missingNames"] = missing_;
        out["backend"] = audio ? audio->backend().name() : "none";
        out["backendPlays"] = audio ? audio->totalPlays() : 0;
        out["sourcesPlaying"] = player.activeList().size();
        out["sourcesReturned"] = player.pool() ? player.pool()->InactiveCount() : 0;
        out["music"] = player.musicSource() && player.musicSource()->clip() ? player.musicSource()->clip()->path() : "";
    }

    std::vector<std::pair<const char*, bool>> queue_; // name, UI folder
    size_t next_ = 0;
    bool musicStarted_ = false;
    int played_ = 0;
    std::vector<std::string> missing_;
};

VR_REGISTER_COMPONENT(AudioDemo);

} // namespace
