/*
 * Builds the matrix that takes screen pixels to clip space and appends textured quads to a batch's
 * triangle list.
 */
#include "engine/render/UiDraw.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vr {

Matrix4 UiDrawCommand::pixelOrtho(int width, int height) {
    // Each side counts as at least 1, since a zero-sized screen would divide by zero.
    return glm::orthoRH_NO(0.f, float(std::max(1, width)), 0.f, float(std::max(1, height)), -1.f, 1.f);
}

void UiDrawCommand::addQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color, float z) {
    const UiVertex a{{min.x, min.y, z}, {uvMin.x, uvMin.y}, color};
    const UiVertex b{{min.x, max.y, z}, {uvMin.x, uvMax.y}, color};
    const UiVertex c{{max.x, max.y, z}, {uvMax.x, uvMax.y}, color};
    const UiVertex d{{max.x, min.y, z}, {uvMax.x, uvMin.y}, color};
    triangles.insert(triangles.end(), {a, b, c, a, c, d});
}

} // namespace vr
