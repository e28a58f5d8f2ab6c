#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

// One row of the track art show: templates side by side across the track, `spacing` apart,
// the row taking `depth` metres of track. Effects replay every `replay` seconds (0: once).
struct TrackArtRow {
    std::vector<std::string> templates;
    float spacing = 2.f;
    float depth = 4.f;
    float replay = 0.f;

    static void Describe(vr::RecordBuilder<TrackArtRow>& b) {
        b.field("templates", &TrackArtRow::templates)
            .field("spacing", &TrackArtRow::spacing)
            .field("depth", &TrackArtRow::depth)
            .field("replay", &TrackArtRow::replay);
    }
};
