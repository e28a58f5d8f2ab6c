#pragma once
#include <vector>

#include "engine/render/UiDraw.h"

namespace vr {

class Canvas;

// Turns a canvas into draw commands: each graphic's cached local mesh moved to world space,
// consecutive graphics with the same texture, blend and clip merged into one command.
class CanvasBatcher {
public:
    struct Stats {
        int graphics = 0;
        int commands = 0;
        int vertices = 0;
    };

    // Appends the canvas's commands to `out`.
    static void build(Canvas& canvas, Vector2 screenSize, std::vector<UiDrawCommand>& out, Stats* stats = nullptr);
};

} // namespace vr
