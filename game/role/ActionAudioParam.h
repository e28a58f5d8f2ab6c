#pragma once
#include <string>

#include "engine/core/FieldCodec.h"

// One sound of an action: its resource path and the action progress at which it plays.
struct ActionAudioParam {
    std::string resPath;
    float trrigerTime = 0;

    static void Describe(vr::RecordBuilder<ActionAudioParam>& b) {
        b.field("resPath", &ActionAudioParam::resPath).field("trrigerTime", &ActionAudioParam::trrigerTime);
    }
};
