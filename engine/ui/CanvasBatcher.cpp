#include "engine/ui/CanvasBatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/GlyphAtlas.h"

namespace vr {
namespace {

constexpr int kMaxPasses = 3; // a frame needing more glyphs than an atlas holds cannot settle

bool sameClip(const UiDrawCommand& c, const std::optional<UiRect>& clip, const int rect[4]) {
    if (c.clip != clip.has_value()) return false;
    return !clip || (c.clipRect[0] == rect[0] && c.clipRect[1] == rect[1] && c.clipRect[2] == rect[2] &&
                     c.clipRect[3] == rect[3]);
}

// The generation of every atlas a pass used, as it was when first used.
class AtlasWatch {
public:
    void note(const GlyphAtlas* atlas) {
        if (!atlas) return;
        for (const auto& [a, generation] : seen_)
            if (a == atlas) return;
        seen_.emplace_back(atlas, atlas->generation());
    }
    bool changed() const {
        return std::any_of(seen_.begin(), seen_.end(), [](const auto& s) { return s.first->generation() != s.second; });
    }

private:
    std::vector<std::pair<const GlyphAtlas*, uint64_t>> seen_;
};

// A graphic's box on screen, in pixels from the bottom-left (x, y, width, height).
Vector4 screenBox(const std::vector<UiVertex>& local, const Matrix4& toClip, Vector2 screen) {
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const UiVertex& v : local) {
        const Vector4 c = toClip * Vector4(v.position, 1.f);
        if (c.w <= 0.f) continue; // behind a camera canvas's camera
        const Vector2 pixel = (Vector2(c) / c.w * 0.5f + 0.5f) * screen;
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    return lo.x > hi.x ? Vector4(0.f) : Vector4(lo, hi - lo);
}

// A point through an object's world matrix. Transform matrices are affine (their bottom row is
// 0 0 0 1), so the product needs neither w nor the full 4 x 4 multiply: this is the per-vertex
// step of every graphic of every frame.
Vector3 affinePoint(const Matrix4& m, const Vector3& p) {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector2 toPixel(const Matrix4& toClip, Vector2 point, Vector2 screen) {
    const Vector4 c = toClip * Vector4(point, 0.f, 1.f);
    return c.w > 0.f ? (Vector2(c) / c.w * 0.5f + 0.5f) * screen : Vector2(0.f);
}

// A mask's hole from canvas units (centre, radius or half sizes) to screen pixels.
Vector4 holeOnScreen(const Vector4& hole, const Matrix4& canvasToClip, Vector2 screen) {
    const Vector2 centre = toPixel(canvasToClip, {hole.x, hole.y}, screen);
    const Vector2 corner = toPixel(canvasToClip, Vector2(hole.x, hole.y) + Vector2(hole.z, hole.w), screen);
    return {centre, glm::abs(corner - centre)};
}

void buildCanvas(Canvas& canvas, Vector2 screen, std::vector<UiDrawCommand>& out, int& graphics, AtlasWatch& watch) {
    const Camera* camera = canvas.eventCamera();
    const Matrix4 toClip =
        camera ? camera->viewProjectionMatrix() : UiDrawCommand::pixelOrtho(int(screen.x), int(screen.y));
    const size_t first = out.size();
    CanvasTraversal::forEachGraphic(canvas, [&](Graphic& g, const std::optional<UiRect>& clip,
                                                const CanvasGroup::State& group) {
        ++graphics;
        if (group.alpha <= 0.f) return; // faded out: nothing to see
        watch.note(g.glyphAtlas());
        const std::vector<UiVertex>& local = g.mesh();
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
        const UiMaterialLook& look = g.materialLook();
        const Matrix4& m = g.gameObject()->transform().localToWorldMatrix();
        UiEffect effect = look.effect;
        if (effect.shader == UiShader::Highlight) effect.screenRect = screenBox(local, toClip * m, screen);
        if (effect.shader == UiShader::MaskCircle || effect.shader == UiShader::MaskRect)
            effect.hole = holeOnScreen(effect.hole, toClip * canvas.transform().localToWorldMatrix(), screen);
        if (out.size() == first || out.back().texture != texture || out.back().blend != blend ||
            out.back().effect != effect || !sameClip(out.back(), clip, rect)) {
            UiDrawCommand c;
            c.texture = std::move(texture);
            c.transform = toClip;
            c.blend = blend;
            c.effect = effect;
            c.clip = clip.has_value();
            std::copy(rect, rect + 4, c.clipRect);
            out.push_back(std::move(c));
        }
        std::vector<UiVertex>& tris = out.back().triangles;
        // Grown geometrically (an exact reserve copied the whole batch for every graphic added),
        // then written in place: no capacity check per vertex.
        const size_t start = tris.size();
        if (const size_t need = start + local.size(); need > tris.capacity())
            tris.reserve(std::max(need, tris.capacity() * 2));
        tris.resize(start + local.size());
        UiVertex* drawn = tris.data() + start;
        const bool plain = look.plainVertices();
        for (const UiVertex& v : local) {
            *drawn = {affinePoint(m, v.position), v.uv, v.color};
            if (!plain) look.apply(*drawn);
            drawn->color.a *= group.alpha;
            ++drawn;
        }
    });
}

} // namespace

void CanvasBatcher::build(const std::vector<Canvas*>& canvases, Vector2 screen, std::vector<UiDrawCommand>& out,
                          Stats* stats) {
    const size_t first = out.size();
    int graphics = 0, passes = 0;
    for (bool again = true; again && passes < kMaxPasses; ++passes) {
        out.resize(first);
        graphics = 0;
        AtlasWatch watch;
        for (Canvas* c : canvases) buildCanvas(*c, screen, out, graphics, watch);
        again = watch.changed();
    }
    if (!stats) return;
    stats->graphics += graphics;
    stats->passes = passes;
    stats->commands += int(out.size() - first);
    for (size_t i = first; i < out.size(); ++i) stats->vertices += int(out[i].triangles.size());
}

} // namespace vr
