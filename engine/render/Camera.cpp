/*
 * Turns camera settings and a transform into view and projection matrices, converts points between
 * world, viewport and screen space, and tests boxes against the view volume. World to screen runs
 * through the two matrices and then the viewport rectangle; the way back is worked out directly
 * from the field of view or orthographic size, so both directions must change together. Pixel
 * sizes and aspect are read afresh on each call from the target texture, the current renderer or a
 * fixed fallback.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace vr {

VR_REGISTER_COMPONENT(Camera);

void ViewportRect::Describe(RecordBuilder<ViewportRect>& b) {
    b.field("x", &ViewportRect::x).field("y", &ViewportRect::y).field("width", &ViewportRect::width).field(
        "height", &ViewportRect::height);
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.field("orthographic", &Camera::orthographic)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("rect", &Camera::rect)
        .field("isMain", &Camera::isMain);
}

std::vector<Camera*> Camera::allCameras() {
    Engine* engine = Engine::tryCurrent();
    if (!engine) return {};
    std::vector<Camera*> cameras;
    for (Camera* c : engine->scene().findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// Relies on allCameras() being sorted: the first one marked main is also the one with the lowest
// depth.
Camera* Camera::main() {
    const auto cameras = allCameras();
    for (Camera* c : cameras)
        if (c->isMain) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

namespace {
void targetSize(const Camera& c, int& w, int& h) {
    if (c.targetTexture) {
        w = c.targetTexture->width();
        h = c.targetTexture->height();
    } else if (const Renderer* r = Renderer::tryCurrent()) {
        w = r->screenWidth();
        h = r->screenHeight();
    } else {
        w = 540;
        h = 960;
    }
}
} // namespace

int Camera::pixelWidth() const {
    int w, h;
    targetSize(*this, w, h);
    // At least one pixel, so aspect() can't divide by zero when the rect rounds down to nothing.
    return std::max(1, int(std::lround(float(w) * rect.width)));
}

int Camera::pixelHeight() const {
    int w, h;
    targetSize(*this, w, h);
    return std::max(1, int(std::lround(float(h) * rect.height)));
}

float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is left out, so a scaled object doesn't distort the view; viewportToWorldPoint()
    // leaves it out too.
    return glm::inverse(math::trs(t.position(), t.rotation(), Vector3(1.f)));
}

Matrix4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

Matrix4 Camera::projectionMatrix(float aspectRatio) const {
    // Near is kept above zero and far beyond near, since equal planes would divide by zero: near 0
    // and far 0 become 0.0001 and 0.0011.
    const float n = std::max(1e-4f, nearClipPlane), f = std::max(n + 1e-3f, farClipPlane);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspectRatio;
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(std::clamp(fieldOfView, 0.01f, 179.f) * math::kDeg2Rad, aspectRatio, n, f);
}

Vector3 Camera::worldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.f);
    const Vector4 clip = projectionMatrix() * view;
    // A perspective w is the depth in front of the eye, so it is 0 for a point level with the
    // camera; the replacement keeps the division finite.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, view.z};
}

Vector3 Camera::viewportToWorldPoint(const Vector3& viewport) const {
    const float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f;
    Vector3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, viewport.z};
    } else {
        const float tanHalf = std::tan(0.5f * std::clamp(fieldOfView, 0.01f, 179.f) * math::kDeg2Rad);
        // Half the view's height at depth z is z * tanHalf: with 60 degrees and z = 10 the top
        // edge (ny = 1) lies 5.77 above the axis.
        view = {nx * tanHalf * aspect() * viewport.z, ny * tanHalf * viewport.z, viewport.z};
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * view;
}

Vector3 Camera::viewportToScreenPoint(const Vector3& viewport) const {
    int w, h;
    targetSize(*this, w, h);
    return {(rect.x + viewport.x * rect.width) * float(w), (rect.y + viewport.y * rect.height) * float(h), viewport.z};
}

Vector3 Camera::screenToViewportPoint(const Vector3& screen) const {
    int w, h;
    targetSize(*this, w, h);
    const float rw = std::max(1e-6f, rect.width * float(w)), rh = std::max(1e-6f, rect.height * float(h));
    return {(screen.x - rect.x * float(w)) / rw, (screen.y - rect.y * float(h)) / rh, screen.z};
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(const Vector3& viewport) const {
    const Vector3 nearPoint = viewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const Vector3 farPoint = viewportToWorldPoint({viewport.x, viewport.y, farClipPlane});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::screenPointToRay(const Vector3& screen) const { return viewportPointToRay(screenToViewportPoint(screen)); }

Frustum Camera::frustum() const { return Frustum::fromMatrix(viewProjectionMatrix()); }

Frustum Frustum::fromMatrix(const Matrix4& m) {
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Frustum f;
    const Vector4 r3 = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        // GL clip space keeps -w <= x <= w, so row 3 plus or minus an axis row gives that axis's
        // two planes.
        f.planes[axis * 2] = r3 + row(axis);
        f.planes[axis * 2 + 1] = r3 - row(axis);
    }
    // Unit normals make d a distance in world units; the scaling doesn't change which side a point
    // is on.
    for (auto& p : f.planes) p /= std::max(1e-12f, glm::length(Vector3(p)));
    return f;
}

bool Frustum::intersects(const Bounds& box) const {
    if (box.empty()) return false;
    for (const auto& p : planes) {
        // Testing the corner farthest along the plane's normal is enough: if that one is behind,
        // the whole box is. A box near a frustum edge can pass while outside, which costs a draw
        // but drops nothing visible.
        const Vector3 farthest(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                               p.z >= 0 ? box.max.z : box.min.z);
        if (glm::dot(Vector3(p), farthest) + p.w < 0) return false;
    }
    return true;
}

} // namespace vr
