/*
 * Node states are plain ints that also index the name table, so the values and the order of names
 * must match.
 */
#pragma once
#include <array>

// States of a behaviour-tree node.
struct BTNodeState {
    static constexpr int HasNotStart = 0;
    static constexpr int Running = 1;
    static constexpr int Complete = 2;
    static constexpr std::array<const char*, 3> nameStr = {"HasNotStart", "Running", "Complete"};

    static const char* GetStateName(int state) {
        return state >= 0 && state < int(nameStr.size()) ? nameStr[size_t(state)] : "Unknown";
    }
};
