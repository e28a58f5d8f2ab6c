#pragma once
#include <string_view>

#include "engine/core/Math.h"

class MBattleController;
namespace vr {
class Component;
}

// Battle sounds of the run: each plays where its source stands (the player, a station, a
// door), so it is heard at the player's distance, and is counted in the level's run record
// with its distance from the player.
class RunnerSound {
public:
    // `source` is what makes the sound; its level controller (found among its parents) keeps
    // the record. Outside a level the sound just plays.
    static void Play(const vr::Component& source, std::string_view name, vr::Vector3 position, float volume);
    static void Play(MBattleController* controller, std::string_view name, vr::Vector3 position, float volume);
};
