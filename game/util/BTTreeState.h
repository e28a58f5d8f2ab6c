#pragma once

// States of a behaviour tree.
struct BTTreeState {
    static constexpr int HasNotStart = 0;
    static constexpr int Running = 1;
    static constexpr int Pause = 2;
    static constexpr int Resume = 3;
    static constexpr int Complete = 4;
};
