/*
 * Checks the camera's conversions between world, viewport, screen and ray, then its frustum and
 * the choice of the main camera. Cameras are made in a headless engine whose screen is 540x960,
 * and the expected numbers follow from that size. Viewport points carry 0 to 1 across the view in
 * x and y and the distance in front of the camera in z, so a point can be converted back.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/MathAsserts.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

using namespace vr;

namespace {

// Fixes one tolerance for the file, loose enough for the float error of going through a matrix and
// its inverse.
void expectNear(const Vector3& a, const Vector3& b) { test::expectNear(a, b, 1e-3f); }

class CameraTest : public ::testing::Test {
protected:
    Camera* makeCamera(Vector3 position, Vector3 euler) {
        auto* c = SceneObject::create("Camera")->addComponent<Camera>();
        c->transform().setPosition(position);
        c->transform().setEulerAngles(euler);
        return c;
    }
    Engine engine; // headless: the screen is 540x960
};

TEST_F(CameraTest, PerspectiveProjectsTheAxisToTheCentreAndTheFovToTheEdges) {
    Camera* cam = makeCamera({0, 0, 0}, {0, 0, 0});
    cam->fieldOfView = 60;
    expectNear(cam->worldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    // The 60 degree field of view is vertical and splits into 30 each side of the axis, so at
    // depth 10 the top edge lies at 10 * tan(30) = 5.77.
    const float top = 10 * std::tan(30 * math::kDeg2Rad);
    expectNear(cam->worldToViewportPoint({0, top, 10}), {0.5f, 1.f, 10});
    // Portrait screen: the horizontal half-width is the vertical one times 540/960.
    expectNear(cam->worldToViewportPoint({top * 540.f / 960.f, 0, 10}), {1.f, 0.5f, 10});
    // Left-handed: +x is to the right of a camera looking along +z.
    EXPECT_GT(cam->worldToViewportPoint({1, 0, 5}).x, 0.5f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = makeCamera({0, 0, -10}, {0, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 4;
    expectNear(cam->worldToViewportPoint({0, 4, 0}), {0.5f, 1.f, 10});
    // The view is 8 units high, so its half-width is 4 * 540 / 960 = 2.25 and this is the bottom
    // left corner. Depth runs from the camera at z = -10, so z = 5 reads as 15.
    expectNear(cam->worldToViewportPoint({-4 * 540.f / 960.f, -4, 5}), {0.f, 0.f, 15});
}

TEST_F(CameraTest, ConversionsRoundTrip) {
    struct Case {
        bool ortho;
        Vector3 position, euler;
        ViewportRect rect;
    } cases[] = {
        {false, {0, 6, -8}, {26, 0, 0}, {}},
        {false, {3, 2, 1}, {-10, 135, 20}, {0.25f, 0.1f, 0.5f, 0.6f}},
        {true, {0, 10, 0}, {90, 0, 0}, {}},
        {true, {-2, 1, 5}, {0, -45, 0}, {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    // These are in the camera's own space with positive z, so they stay in front of it whatever
    // pose a case gives it.
    const Vector3 points[] = {{0, 0, 5}, {1.5f, -2, 12}, {-3, 4, 20}};
    for (const auto& c : cases) {
        Camera* cam = makeCamera(c.position, c.euler);
        cam->orthographic = c.ortho;
        cam->rect = c.rect;
        for (Vector3 local : points) {
            const Vector3 world = cam->transform().transformPoint(local);
            expectNear(cam->viewportToWorldPoint(cam->worldToViewportPoint(world)), world);
            expectNear(cam->screenToWorldPoint(cam->worldToScreenPoint(world)), world);
            const Ray ray = cam->screenPointToRay(cam->worldToScreenPoint(world));
            // The projection onto the ray is the distance getPoint() takes, provided the direction
            // has unit length. A ray that misses the point would give a different position back.
            const float along = glm::dot(world - ray.origin, ray.direction);
            expectNear(ray.getPoint(along), world);
        }
        cam->gameObject()->destroyNow();
    }
}

TEST_F(CameraTest, ScreenPixelsFollowTheRectAndTheBottomLeftOrigin) {
    Camera* cam = makeCamera({0, 0, 0}, {0, 0, 0});
    expectNear(cam->viewportToScreenPoint({1, 1, 3}), {540, 960, 3});
    // The rect is x, y, width, height as fractions of the screen. It starts at 0.5 * 540 = 270 and
    // 0.25 * 960 = 240 and measures 270 by 480, so its centre is pixel (405, 480).
    cam->rect = {0.5f, 0.25f, 0.5f, 0.5f};
    EXPECT_EQ(cam->pixelWidth(), 270);
    EXPECT_EQ(cam->pixelHeight(), 480);
    expectNear(cam->viewportToScreenPoint({0, 0, 1}), {270, 240, 1});
    expectNear(cam->screenToViewportPoint({405, 480, 2}), {0.5f, 0.5f, 2});
    // A render texture target replaces the screen.
    cam->rect = {};
    cam->targetTexture = std::make_shared<RenderTexture>(128, 64);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
    expectNear(cam->viewportToScreenPoint({1, 1, 0}), {128, 64, 0});
}

TEST_F(CameraTest, FrustumKeepsWhatIsInViewAndCullsTheRest) {
    Camera* cam = makeCamera({0, 0, 0}, {0, 0, 0});
    cam->farClipPlane = 100;
    const Frustum f = cam->frustum();
    // Size is the full edge length: the straddling box spans x 2.5 to 6.5, and the last one spans
    // z 0.075 to 0.125, which counts on the default near plane lying beyond that.
    struct Case {
        Vector3 centre;
        float size;
        bool visible;
    } cases[] = {
        {{0, 0, 10}, 1, true},     // straight ahead
        {{0, 0, -10}, 1, false},   // behind
        {{50, 0, 10}, 1, false},   // far off to the side
        {{4.5f, 0, 10}, 4, true},  // straddles the right edge
        {{0, 0, 150}, 1, false},   // past the far plane
        {{0, 0, 0.1f}, 0.05f, false}, // before the near plane
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.intersects(Bounds::fromCenterSize(c.centre, Vector3(c.size))), c.visible)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z;
}

TEST_F(CameraTest, MainIsTheLowestDepthMainCamera) {
    Camera* a = makeCamera({}, {});
    Camera* b = makeCamera({}, {});
    a->depth = 5;
    b->depth = -1;
    EXPECT_EQ(Camera::main(), b);
    b->isMain = false;
    EXPECT_EQ(Camera::main(), a);
    // Deactivating the object takes its camera out of the lookup, which leaves b, although b is no
    // longer marked as main.
    a->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), b); // no main left: any enabled camera
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

} // namespace
