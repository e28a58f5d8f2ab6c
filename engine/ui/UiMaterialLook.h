#pragma once
#include "engine/core/Math.h"
#include "engine/render/UiDraw.h"

namespace vr {

class Material;

// What a graphic's material does to it in the UI: a colour over its vertices ("_Color", rgb
// times "_Bright"), a uv scale and offset ("_MainTex_ST") and the shader's effect. Values of
// no use (not finite, a negative brightness) read as the defaults.
struct UiMaterialLook {
    Color tint{1, 1, 1, 1};
    Vector4 uvST{1, 1, 0, 0};
    UiEffect effect;

    static UiMaterialLook of(const Material& material);
    // Neither tints nor moves uvs (most graphics: batching skips the per-vertex work).
    bool plainVertices() const { return tint == Color{1, 1, 1, 1} && uvST == Vector4(1, 1, 0, 0); }
    // Colour times tint, uv scaled and offset.
    void apply(UiVertex& v) const {
        v.uv = {v.uv.x * uvST.x + uvST.z, v.uv.y * uvST.y + uvST.w};
        v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
    }
};

} // namespace vr
