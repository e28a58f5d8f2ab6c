/*
 * Checks that a canvas drawn through a camera looks and reacts as an overlay canvas would,
 * whatever the camera's pose or projection. The tests make a camera, hang a canvas in front of it
 * and then measure it by three routes: rect corners projected by the camera, batched vertices
 * taken through their draw transform, and pointer raycasts. Expected values come from the same
 * units-to-pixels rule each time, so the three routes must agree with each other. The last tests
 * cover the fall back to overlay behaviour without a camera, and the hit and draw order among
 * several canvases.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/RectMask.h"

using namespace vr;
using namespace vr::test;

namespace {

// Allows a tenth of a pixel on each axis, because the measured points have been through a
// projection and carry float rounding.
void expectPixel(Vector2 got, Vector2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.1f) << what;
    EXPECT_NEAR(got.y, want.y, 0.1f) << what;
}

// Camera canvases next to the fixture's overlay canvas. Canvas units stay 1080x1920 on the
// 540x960 screen, so a point in canvas units from the centre shows at px(units) either way.
class CameraCanvasTest : public UiFixture {
protected:
    // The screen centre is (270, 480) and one canvas unit is half a pixel (540 / 1080), so units
    // (200, -300) give pixel (370, 330), with y pointing up.
    static Vector2 px(Vector2 units) { return Vector2(270, 480) + units * 0.5f; }

    Camera* makeCamera(const std::string& name, Vector3 position, Vector3 euler) {
        SceneObject* eye = SceneObject::create(name);
        eye->transform().setPosition(position);
        eye->transform().setRotation(math::fromEuler(euler));
        return eye->addComponent<Camera>();
    }
    Canvas* makeCameraCanvas(const std::string& name, Camera* camera, float planeDistance, int order = 0) {
        Canvas* c = makeCanvas(name, order);
        c->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        c->worldCamera = camera;
        c->planeDistance = planeDistance;
        // Laying out here puts the canvas in front of its camera, so a test can read its transform
        // and corners as soon as this returns.
        UiSystem::tryCurrent()->layout();
        return c;
    }
    // Where the camera shows each corner of a rect (lower-left, upper-left, upper-right, lower-right).
    static std::array<Vector3, 4> onScreen(const Camera& camera, const RectTransform& rect) {
        std::array<Vector3, 4> out;
        const auto corners = rect.worldCorners();
        // x and y come back in pixels and z as the distance along the camera's view, which the
        // first test compares with planeDistance.
        for (int i = 0; i < 4; ++i) out[i] = camera.worldToScreenPoint(corners[i]);
        return out;
    }
    // The expected screen corners of a centred rect at `units` of `size` canvas units.
    static std::array<Vector2, 4> pixelCorners(Vector2 units, Vector2 size) {
        // Half the size goes to each side before the conversion: units (200, -300) with size (100,
        // 60) run from (150, -330) to (250, -270), which is pixel (345, 315) to (395, 345). The
        // corners keep the order used by onScreen, so the two arrays can be compared index by
        // index.
        const Vector2 lo = px(units - size * 0.5f), hi = px(units + size * 0.5f);
        return {lo, Vector2(lo.x, hi.y), hi, Vector2(hi.x, lo.y)};
    }
};

struct ViewCase {
    const char* name;
    bool orthographic;
    // A row fills in the field of view or the orthographic size, whichever its projection uses,
    // and leaves the other at 0.
    float fieldOfView, orthographicSize, planeDistance;
    Vector3 position, euler;
};

TEST_F(CameraCanvasTest, FillsTheCameraViewAtPlaneDistance) {
    const ViewCase cases[] = {
        {"perspective", false, 60, 0, 10, {3, 2, -5}, {10, 25, 0}},
        {"wide, far and rolled", false, 90, 0, 250, {0, 0, 0}, {0, -40, 15}},
        {"orthographic", true, 0, 3, 5, {-2, 1, 4}, {30, 0, 0}},
    };
    for (const ViewCase& c : cases) {
        Camera* camera = makeCamera(c.name, c.position, c.euler);
        // The lens is set before the canvas is made, because makeCameraCanvas lays out at once and
        // the canvas has to be scaled to this view.
        camera->orthographic = c.orthographic;
        camera->fieldOfView = c.fieldOfView;
        camera->orthographicSize = c.orthographicSize;
        Canvas* world = makeCameraCanvas(c.name, camera, c.planeDistance);
        ASSERT_EQ(world->eventCamera(), camera) << c.name;

        // Facing the camera at planeDistance along its view, canvas units unchanged.
        const Transform& ct = camera->transform();
        const Transform& t = world->transform();
        const Vector3 centre = ct.position() + ct.forward() * c.planeDistance;
        EXPECT_NEAR(glm::length(t.position() - centre), 0.f, 1e-3f) << c.name;
        // Matching forward vectors would miss a lost roll; with the up vectors matching too, the
        // whole orientation is fixed. The second case rolls its camera by 15 degrees.
        EXPECT_NEAR(glm::dot(t.forward(), ct.forward()), 1.f, 1e-5f) << c.name;
        EXPECT_NEAR(glm::dot(t.up(), ct.up()), 1.f, 1e-5f) << c.name;
        // The rect keeps its 1080x1920 units in every case, so fitting the view must be done by
        // the transform's scale and not by resizing.
        EXPECT_NEAR(world->rectTransform()->size().x, 1080.f, 0.01f) << c.name;
        EXPECT_NEAR(world->rectTransform()->size().y, 1920.f, 0.01f) << c.name;

        // Its corners are the screen's corners, and a widget shows where it would on an overlay.
        const auto screen = onScreen(*camera, *world->rectTransform());
        const Vector2 want[4] = {{0, 0}, {0, 960}, {540, 960}, {540, 0}};
        for (int i = 0; i < 4; ++i) {
            expectPixel(Vector2(screen[i]), want[i], std::string(c.name) + " canvas corner " + std::to_string(i));
            // The margin grows with the distance: 0.01 at 10, 0.25 at 250. Four corners at equal
            // depth also mean the canvas is not tilted against the view.
            EXPECT_NEAR(screen[i].z, c.planeDistance, 1e-3f * c.planeDistance) << c.name;
        }
        // Placed off centre on both axes, so that a mirrored or flipped canvas would put it at the
        // wrong pixels.
        Image* badge = makeImage(world->gameObject(), "Badge", {200, -300}, {100, 60});
        const auto badgeScreen = onScreen(*camera, *badge->rectTransform());
        const auto badgeWant = pixelCorners({200, -300}, {100, 60});
        for (int i = 0; i < 4; ++i)
            expectPixel(Vector2(badgeScreen[i]), badgeWant[i],
                        std::string(c.name) + " badge corner " + std::to_string(i));
    }
}

TEST_F(CameraCanvasTest, DrawingLandsOnTheSamePixels) {
    Camera* camera = makeCamera("Eye", {1, 4, -8}, {20, -15, 5});
    Canvas* world = makeCameraCanvas("World", camera, 12);
    makeImage(world->gameObject(), "Badge", {-250, 400}, {300, 120});

    std::vector<UiDrawCommand> commands;
    CanvasBatcher::build(*world, UiSystem::tryCurrent()->screenSize(), commands);
    // One plain image makes one batch, so the loop below can read all its vertices from the first
    // command.
    ASSERT_EQ(commands.size(), 1u);
    // Starts inside out, so the first vertex replaces both bounds.
    Vector2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : commands[0].triangles) {
        const Vector4 clip = commands[0].transform * Vector4(v.position, 1.f);
        // Dividing by w gives -1 to 1 across the view; adding 1 and multiplying by half the screen
        // size gives pixels, so clip (0, 0) becomes (270, 480).
        const Vector2 pixel((clip.x / clip.w + 1.f) * 270.f, (clip.y / clip.w + 1.f) * 480.f);
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    // The badge reaches 150 by 60 units from its centre, so its box runs from units (-400, 340) to
    // (-100, 460), or pixel (70, 650) to (220, 710).
    expectPixel(lo, px(Vector2(-250, 400) - Vector2(150, 60)), "lower-left");
    expectPixel(hi, px(Vector2(-250, 400) + Vector2(150, 60)), "upper-right");
}

TEST_F(CameraCanvasTest, PointersHitWidgetsOnTheCanvasAndFollowTheCamera) {
    Camera* camera = makeCamera("Eye", {0, 3, -10}, {15, 20, 0});
    Canvas* world = makeCameraCanvas("World", camera, 20);
    Image* panel = makeImage(world->gameObject(), "Panel", {-200, 300}, {300, 200});
    Image* face = makeImage(world->gameObject(), "Button", {200, -300}, {200, 200});
    int clicks = 0;
    face->gameObject()->addComponent<Button>()->onClick.addListener([&] { ++clicks; });

    const RaycastResult hit = EventSystem::raycast(px({-200, 300}));
    EXPECT_EQ(hit.graphic.get(), panel);
    EXPECT_EQ(hit.camera.get(), camera);
    EXPECT_EQ(hit.canvas.get(), world);
    const Transform& ct = camera->transform();
    // Projecting the offset onto the view direction gives the depth of the plane. The straight
    // distance to this off-centre point would be more than 20.
    EXPECT_NEAR(glm::dot(hit.worldPosition - ct.position(), ct.forward()), 20.f, 1e-3f) << "on the canvas plane";
    expectPixel(Vector2(camera->worldToScreenPoint(hit.worldPosition)), px({-200, 300}),
                "hit point seen by the camera");

    // The button's 200 units are 100 pixels, so it ends 50 pixels from its centre: 49 is still
    // inside and 51 is already out.
    EXPECT_EQ(EventSystem::raycast(px({200, -300}) + Vector2(49, 49)).graphic.get(), face) << "inside its corner";
    EXPECT_FALSE(EventSystem::raycast(px({200, -300}) + Vector2(51, 0)).valid()) << "just right of it";
    EXPECT_FALSE(EventSystem::raycast(px({0, 0})).valid()) << "between the widgets";

    tap(px({200, -300}));
    EXPECT_EQ(clicks, 1);

    // The canvas stays in front of a camera that moves, turns and zooms.
    camera->transform().setPosition({40, -7, 3});
    // The test makes no layout call of its own after this change. The same pixels must still reach
    // the same widgets, so the canvas has to be placed again from the new pose and field of view.
    camera->transform().setRotation(math::fromEuler({-30, 120, 10}));
    camera->fieldOfView = 35;
    tap(px({200, -300}));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(EventSystem::raycast(px({-200, 300})).graphic.get(), panel);
}

TEST_F(CameraCanvasTest, AMaskClipsPointersWhereItShowsOnScreen) {
    Camera* camera = makeCamera("Eye", {0, 0, 0}, {0, 30, 0});
    Canvas* world = makeCameraCanvas("World", camera, 15);
    RectTransform* view = makeRect(world->gameObject(), "Viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    view->gameObject()->addComponent<RectMask>();
    // The image reaches 800 units above the centre but the mask only 200. Height 150 is inside
    // both, while 300 is on the image and cut off by the mask.
    makeImage(view->gameObject(), "Long", {0, 0}, {400, 1600});
    EXPECT_EQ(EventSystem::raycast(px({0, 150})).gameObject->name(), "Long");
    EXPECT_FALSE(EventSystem::raycast(px({0, 300})).valid()) << "outside the mask";
}

TEST_F(CameraCanvasTest, WithoutACameraItIsAnOverlay) {
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "camera destroyed" : "no camera given");
        Camera* camera = destroyed ? makeCamera("Eye", {5, 5, 5}, {0, 90, 0}) : nullptr;
        Canvas* world = makeCameraCanvas("World", camera, 10, 3);
        Image* badge = makeImage(world->gameObject(), "Badge", {200, -300}, {100, 60});
        if (destroyed) {
            ASSERT_EQ(world->eventCamera(), camera);
            camera->gameObject()->destroyNow();
            // A second layout lets the canvas, placed by the camera until now, return to pixel
            // space.
            UiSystem::tryCurrent()->layout();
        }
        EXPECT_EQ(world->eventCamera(), nullptr);

        // Placed in screen pixels like an overlay canvas.
        EXPECT_NEAR(glm::length(world->transform().position() - Vector3(270, 480, 0)), 0.f, 1e-3f);
        // The scale is the 540 pixel screen over 1080 units. World positions are then pixels
        // already, which is why the corners below are compared without a projection.
        EXPECT_NEAR(world->transform().lossyScale().x, 0.5f, 1e-6f);
        const auto corners = badge->rectTransform()->worldCorners();
        const auto want = pixelCorners({200, -300}, {100, 60});
        for (int i = 0; i < 4; ++i) expectPixel(Vector2(corners[i]), want[i], "corner " + std::to_string(i));

        const RaycastResult hit = EventSystem::raycast(px({200, -300}));
        EXPECT_EQ(hit.graphic.get(), badge);
        EXPECT_FALSE(hit.camera);
        // Removed before the next pass, which puts a badge at the same place and expects to hit
        // its own.
        world->gameObject()->destroyNow();
    }
}

TEST_F(CameraCanvasTest, OverlaysAreHitFirstThenCamerasByDepthThenOrder) {
    // Both cameras share one pose, so depth is what tells them apart.
    Camera* front = makeCamera("Front", {0, 0, 0}, {0, 0, 0});
    Camera* back = makeCamera("Back", {0, 0, 0}, {0, 0, 0});
    front->depth = 2;
    // Each canvas covers the centre; the overlay ones have low orders, the camera ones high.
    makeImage(root(), "Overlay0", {0, 0}, {200, 200});
    Canvas* below = makeCanvas("Below", -5);
    makeImage(below->gameObject(), "Overlay-5", {0, 0}, {200, 200});
    Canvas* lost = makeCameraCanvas("Lost", nullptr, 10, -2); // no camera: an overlay by its order
    makeImage(lost->gameObject(), "NoCamera-2", {0, 0}, {200, 200});
    Canvas* backHigh = makeCameraCanvas("BackHigh", back, 10, 100);
    makeImage(backHigh->gameObject(), "Back100", {0, 0}, {200, 200});
    Canvas* backLow = makeCameraCanvas("BackLow", back, 30, 50);
    makeImage(backLow->gameObject(), "Back50", {0, 0}, {200, 200});
    Canvas* frontLow = makeCameraCanvas("FrontLow", front, 40, 1);
    makeImage(frontLow->gameObject(), "Front1", {0, 0}, {200, 200});

    std::vector<std::string> hits;
    for (const RaycastResult& r : EventSystem::raycastAll(px({0, 0}))) hits.push_back(r.gameObject->name());
    // Overlays come first by falling order: 0, -2, -5. Then the camera of greater depth wins,
    // although its canvas has order 1 against 100 and a plane at 40 against 10. Order decides
    // again between the two canvases of the back camera.
    EXPECT_EQ(hits, (std::vector<std::string>{"Overlay0", "NoCamera-2", "Overlay-5", "Front1", "Back100", "Back50"}));

    // Drawn bottom first, the reverse of the hits.
    std::vector<Canvas*> drawn = UiSystem::tryCurrent()->sortedCanvases();
    EXPECT_EQ(drawn, (std::vector<Canvas*>{backLow, backHigh, frontLow, below, lost, canvas}));
}

} // namespace
