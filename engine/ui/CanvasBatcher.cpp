#include "engine/ui/CanvasBatcher.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasTraversal.h"

namespace vr {
namespace {

bool sameClip(const UiDrawCommand& c, const std::optional<UiRect>& clip, const int rect[4]) {
    if (c.clip != clip.has_value()) return false;
    return !clip || (c.clipRect[0] == rect[0] && c.clipRect[1] == rect[1] && c.clipRect[2] == rect[2] &&
                     c.clipRect[3] == rect[3]);
}

} // namespace

void CanvasBatcher::build(Canvas& canvas, Vector2 screen, std::vector<UiDrawCommand>& out, Stats* stats) {
    const Camera* camera = canvas.eventCamera();
    const Matrix4 toClip =
        camera ? camera->viewProjectionMatrix() : UiDrawCommand::pixelOrtho(int(screen.x), int(screen.y));
    const size_t first = out.size();
    CanvasTraversal::forEachGraphic(canvas, [&](Graphic& g, const std::optional<UiRect>& clip) {
        const std::vector<UiVertex>& local = g.mesh();
        if (stats) ++stats->graphics;
        if (local.empty()) return;
        int rect[4] = {0, 0, 0, 0};
        if (clip) {
            rect[0] = int(std::floor(clip->x));
            rect[1] = int(std::floor(clip->y));
            rect[2] = int(std::ceil(clip->xMax())) - rect[0];
            rect[3] = int(std::ceil(clip->yMax())) - rect[1];
        }
        auto texture = g.mainTexture();
        const BlendMode blend = g.material() && g.material()->transparent() ? g.material()->blendMode() : BlendMode::Alpha;
        if (out.size() == first || out.back().texture != texture || out.back().blend != blend ||
            !sameClip(out.back(), clip, rect)) {
            UiDrawCommand c;
            c.texture = std::move(texture);
            c.transform = toClip;
            c.blend = blend;
            c.clip = clip.has_value();
            std::copy(rect, rect + 4, c.clipRect);
            out.push_back(std::move(c));
        }
        std::vector<UiVertex>& tris = out.back().triangles;
        const Matrix4& m = g.gameObject()->transform().localToWorldMatrix();
        tris.reserve(tris.size() + local.size());
        for (const UiVertex& v : local) tris.push_back({Vector3(m * Vector4(v.position, 1.f)), v.uv, v.color});
    });
    if (stats) {
        stats->commands += int(out.size() - first);
        for (size_t i = first; i < out.size(); ++i) stats->vertices += int(out[i].triangles.size());
    }
}

} // namespace vr
