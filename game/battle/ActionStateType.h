#pragma once

// Ids of the action states; the same numbers serve as input signs. The runner extends them.
struct ActionStateType {
    static constexpr int idle = 1;
    static constexpr int run = 2;
    static constexpr int attack = 3;
    static constexpr int byHit = 4;
    static constexpr int die = 5;
};
