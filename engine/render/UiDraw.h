#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace vr {

class Texture;

struct UiVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

// The UI's shader variants.
enum class UiShader { Default, Highlight, MaskCircle, MaskRect };

// What a UI batch's shader draws beyond texture x vertex colour: the highlight band (its angle
// in degrees, its width and soft edge as fractions of the graphic, its place along the sweep)
// across `screenRect`, the graphic's box in screen pixels (x, y from the bottom-left, width,
// height), so a sliced or atlas sprite shines across its whole shape. Commands with different
// effects are drawn apart; the default shader's values are always these defaults. The masks
// leave a `hole` out of the graphic: centre (xy) and radius or half sizes (zw), in canvas
// units from the material, in screen pixels once batched.
struct UiEffect {
    UiShader shader = UiShader::Default;
    float angle = 45, range = 0.2f, soft = 0.1f, centerOffset = -1;
    Vector4 screenRect{0.f};
    Vector4 hole{0.f};
    bool operator==(const UiEffect&) const = default;
};

// One batch of 2D geometry from the UI, drawn after every camera's 3D pass, in submission
// order, without depth testing. Pixel coordinates have their origin at the bottom-left of the
// screen (as pointer positions do).
struct UiDrawCommand {
    std::shared_ptr<Texture> texture; // null: plain white
    std::vector<UiVertex> triangles;   // three vertices per triangle
    // Vertex position -> clip space (x, y in -1..1, y up). Overlay canvases use
    // pixelOrtho(screen size); camera canvases camera.viewProjectionMatrix() * canvas matrix.
    Matrix4 transform{1.f};
    bool clip = false;
    int clipRect[4] = {0, 0, 0, 0}; // x, y, width, height in screen pixels
    BlendMode blend = BlendMode::Alpha;
    UiEffect effect;

    // Pixels (0,0 bottom-left .. width,height top-right) -> clip space.
    static Matrix4 pixelOrtho(int width, int height);
    // Two triangles for an axis-aligned quad (x0,y0)-(x1,y1) with uv (u0,v0)-(u1,v1).
    void addQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color, float z = 0.f);
};

} // namespace vr
