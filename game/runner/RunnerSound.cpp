/*
 * Plays a battle sound at a position and notes it in the run record of the level controller, if
 * there is one.
 */
#include "game/runner/RunnerSound.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/res/AudioController.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"

void RunnerSound::Play(const vr::Component& source, std::string_view name, vr::Vector3 position, float volume) {
    vr::SceneObject* object = source.gameObject();
    Play(object ? object->getComponentInParent<MBattleController>() : nullptr, name, position, volume);
}

void RunnerSound::Play(MBattleController* controller, std::string_view name, vr::Vector3 position, float volume) {
    if (AudioController* audio = AudioController::instance()) audio->PlayBattleSound(name, position, volume);
    if (!controller) return;
    RunRecord& record = controller->runRecord();
    // Counted even when there is no audio controller, so the record shows the sounds asked for,
    // not those heard.
    ++record.sounds[std::string(name)];
    // Only the largest distance is kept: sounds at 4, 9 and 6 leave 9.
    if (const PlayerEntity* player = controller->me())
        record.soundFarthest = std::max(record.soundFarthest, glm::distance(position, player->transform().position()));
}
