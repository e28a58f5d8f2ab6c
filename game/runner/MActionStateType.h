#pragma once
#include "game/battle/ActionStateType.h"

// The runner's action states; the numbers double as the signs that lead into them.
struct MActionStateType : ActionStateType {
    static constexpr int win = 6;
    // No state of the player has it: a player fails by dying.
    static constexpr int fail = 7;
    static constexpr int winPrepare = 8;
    static constexpr int fever = 9;
    static constexpr int winHit = 10;
    static constexpr int grab = 11;
};
