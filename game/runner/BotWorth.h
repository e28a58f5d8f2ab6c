#pragma once
#include "game/runner/BotTrackObject.h"

class PlayerEntity;

// What meeting a track object is worth to the player, in health on the 0..1 scale: what it
// adds or takes, a little for fever and kills, and far more than any health for a death.
class BotWorth {
public:
    static constexpr float death = -10;
    static constexpr float kill = 0.05f;
    static constexpr float hurt = -0.25f;

    // `seconds` until the player meets it; 0 for what changes nothing.
    static float Of(const BotTrackObject& o, const PlayerEntity& player, float seconds);
    // Taken, broken, dead or gone: there is nothing left to meet.
    static bool Spent(const BotTrackObject& o);

private:
    static bool FeverAt(const PlayerEntity& player, float seconds);
};
