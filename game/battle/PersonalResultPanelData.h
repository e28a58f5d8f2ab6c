#pragma once
#include <cstdint>

// What the result display shows of a finished level.
struct PersonalResultPanelData {
    int32_t level = 0;
    int32_t mapId = 0;
    bool win = false;
    float coin = 0;
    int32_t star = 0;
};
