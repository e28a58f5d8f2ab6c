#pragma once
#include <vector>

#include "engine/render/UiDraw.h"

namespace vr {

class Canvas;

// Turns canvases into draw commands: each graphic's cached local mesh moved to world space
// with its canvas groups' alpha and its material's colour, brightness and uv scale/offset,
// consecutive graphics with the same texture, blend, shader effect and clip merged into one
// command. A label that grows or restarts its font's atlas while a frame is
// batched leaves the labels batched before it pointing at old glyph places; the frame is then
// batched again (the atlas holds every glyph by then), so no frame shows wrong glyphs.
class CanvasBatcher {
public:
    struct Stats {
        int graphics = 0;
        int commands = 0;
        int vertices = 0;
        int passes = 0; // 1, or more when an atlas changed under the frame
    };

    // Appends the commands of the canvases, in this order, to `out`.
    static void build(const std::vector<Canvas*>& canvases, Vector2 screenSize, std::vector<UiDrawCommand>& out,
                      Stats* stats = nullptr);
    static void build(Canvas& canvas, Vector2 screenSize, std::vector<UiDrawCommand>& out, Stats* stats = nullptr) {
        build(std::vector<Canvas*>{&canvas}, screenSize, out, stats);
    }
};

} // namespace vr
