#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class MBattleController;
class PlayerEntity;
namespace vr {
class SceneObject;
}

// A simple pilot for checking a level plays: it looks a few metres ahead, scores a handful of
// places across the lane by what the player would meet there and steers for the best one;
// at the boss and the hammer it taps attack.
class LevelPlayDemoPilot {
public:
    static constexpr float lookAhead = 14.f;
    static constexpr int bossTapEvery = 12;
    static constexpr int hammerTapAfter = 30;

    // One object of the level, its width and how much meeting it is worth to a player now.
    struct Target {
        vr::Handle<vr::SceneObject> object;
        float halfWidth = 0.5f;
        enum class Kind { Item, Heal, Fever, Door, Wall, Block, Enemy, Pad, Trip, Hammer } kind = Kind::Item;
        float value = 0;

        float Worth(const PlayerEntity& player) const;
    };

    void Scan(const MBattleController& controller);
    // The sideways offset to ask for this frame, in touch-pad units.
    float Steer(const PlayerEntity& player) const;
    // Whether to tap attack this frame: every few frames at the boss; once at the hammer, when
    // the grab has settled (a press before it would be lost to the grab).
    bool Tap(const PlayerEntity& player, long long frame);

private:
    float Score(const PlayerEntity& player, float x) const;

    std::vector<Target> m_Targets;
    int m_HammerFrames = 0;
};
