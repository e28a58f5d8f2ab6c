#pragma once
#include <cstdint>

// One line of a rank table: the rank and the points at which a player passes beyond it.
struct RankUpStruct {
    int32_t rank = 0;
    int64_t rankUpPoints = 0;
};
