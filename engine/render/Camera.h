#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Texture.h"

namespace vr {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

struct Ray {
    Vector3 origin;
    Vector3 direction; // unit length
    Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

// Normalised rectangle (0..1) of the target a camera draws into.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    static void Describe(RecordBuilder<ViewportRect>& b);
};

// Six planes of a view volume; a box is outside when it lies fully behind one plane.
struct Frustum {
    Vector4 planes[6]; // (normal, d), inside when dot(normal, p) + d >= 0
    static Frustum fromMatrix(const Matrix4& viewProjection);
    bool intersects(const Bounds& box) const;
};

// Looks along its transform's +z. Cameras draw in ascending depth into the screen or their
// target texture. Conventions:
//  - viewport point: (0,0) bottom-left .. (1,1) top-right of the camera's rect, z = distance
//    in front of the camera in world units;
//  - screen point: pixels of the target, (0,0) bottom-left, z as for viewport points;
//  - clip space: GL's (x, y, z in -1..1, y up); projectionMatrix() maps the camera's
//    left-handed view space (+z forward) into it.
class Camera : public Component {
    VR_COMPONENT(Camera, vr::Component)
public:
    static void Describe(TypeBuilder<Camera>& t);

    // The enabled camera marked main with the lowest depth, else any enabled one; or null.
    static Camera* main();
    // Enabled cameras on active objects, sorted by depth (ties keep scene order).
    static std::vector<Camera*> allCameras();

    bool orthographic = false;
    float fieldOfView = 60.f;      // vertical, degrees
    float orthographicSize = 5.f;  // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor = Color::fromHex(0xBFE6FF);
    uint32_t cullingMask = Layers::kEverything;
    ViewportRect rect;
    bool isMain = true;
    std::shared_ptr<RenderTexture> targetTexture;

    // Size in pixels of what the camera draws into (its rect of the target or screen).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4 worldToCameraMatrix() const; // view: world -> left-handed camera space
    Matrix4 projectionMatrix() const;    // camera space -> clip space
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    // The same maths for explicit sizes (tests, render textures of other sizes).
    Matrix4 projectionMatrix(float aspect) const;

    Vector3 worldToViewportPoint(const Vector3& world) const;
    Vector3 viewportToWorldPoint(const Vector3& viewport) const;
    Vector3 worldToScreenPoint(const Vector3& world) const;
    Vector3 screenToWorldPoint(const Vector3& screen) const;
    Vector3 viewportToScreenPoint(const Vector3& viewport) const;
    Vector3 screenToViewportPoint(const Vector3& screen) const;
    Ray viewportPointToRay(const Vector3& viewport) const;
    Ray screenPointToRay(const Vector3& screen) const;

    Frustum frustum() const;
    // Whether a layer is drawn by this camera.
    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
};

} // namespace vr

VR_ENUM_NAMES(vr::CameraClear, "SolidColor", "DepthOnly", "Nothing");
