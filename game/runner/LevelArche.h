#pragma once
#include "engine/core/FieldCodec.h"

// One level's settings in the level configuration.
struct LevelArche {
    int level = 0;
    // Seconds shown as the level's time; 0 or less shows none.
    int limitTime = 0;

    static void Describe(vr::RecordBuilder<LevelArche>& b) {
        b.field("level", &LevelArche::level).field("limitTime", &LevelArche::limitTime);
    }
};
