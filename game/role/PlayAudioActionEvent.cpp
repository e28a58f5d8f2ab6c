/*
 * Builds a timed event whose callback loads the sound by path and plays it at the role's current
 * position. A vanished role or an empty path makes it do nothing.
 */
#include "game/role/PlayAudioActionEvent.h"

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/res/AudioController.h"
#include "game/res/ResourceManager.h"
#include "game/role/ZRoleCtrl.h"
#include "game/util/GameDebug.h"

namespace {
// What the action needs when it fires, shared by copies of the event.
struct Player {
    // A handle, because the role may be destroyed before the event fires.
    vr::Handle<ZRoleCtrl> view;
    std::string path;
    // Loading is tried again on each firing, but a missing sound is logged only once.
    bool reportedMissing = false;

    void operator()() {
        ZRoleCtrl* rc = view.get();
        if (!rc || path.empty()) return;
        auto clip = ResourceManager::LoadAudio(path);
        if (!clip) {
            if (!reportedMissing) GameDebug::LogError("PlayAudioActionEvent: no sound " + path);
            reportedMissing = true;
            return;
        }
        if (AudioController* audio = AudioController::instance()) audio->Play(clip, rc->transform().position(), 1.f);
    }
};
} // namespace

PlayAudioActionEvent::PlayAudioActionEvent(ZRoleCtrl* playerView, const ActionAudioParam& fxParam)
    : ActionEvent(fxParam.trrigerTime, [s = std::make_shared<Player>(Player{playerView, fxParam.resPath})] { (*s)(); }),
      m_FXName(fxParam.resPath) {}
