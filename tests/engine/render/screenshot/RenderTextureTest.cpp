// Cameras with a target texture: they draw into it (read back to the CPU on request), in
// depth order, and screen cameras can show the result on a material in the same frame.
#include <gtest/gtest.h>

#include "tests/engine/render/screenshot/GlScene.h"

using namespace vr;
using namespace vr::test;

namespace {

const Color kRed = Color::fromHex(0xE02020), kBlue = Color::fromHex(0x2040C0), kGreen = Color::fromHex(0x20B040),
            kYellow = Color::fromHex(0xF0D020), kWhite = Color::fromHex(0xFFFFFF);

// Pixels of `colour` along the middle row and column of the image.
struct Extent {
    int across = 0, up = 0;
};
Extent extentOf(const Texture& image, Color colour) {
    Extent e;
    for (int x = 0; x < image.width(); ++x)
        e.across += colourDistance(image.getPixel(x, image.height() / 2), colour) < 0.02f;
    for (int y = 0; y < image.height(); ++y)
        e.up += colourDistance(image.getPixel(image.width() / 2, y), colour) < 0.02f;
    return e;
}

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app.ok()) << "no window / GL context"; }

    App app{smallWindow()};
    Engine engine{EngineConfig{.headless = false}};
};

TEST_F(RenderTextureTest, CameraDrawsIntoItsTargetAndTheScreenKeepsItsOwnCamera) {
    auto target = std::make_shared<RenderTexture>(64, 32);
    target->readBackRequested = true;
    addCamera(layerMask(kContentLayer), kBlue, target);
    addBox({0, 0, 0}, 1, kRed, kContentLayer);
    addCamera(layerMask(0), kYellow);
    addBox({0, 0, 0}, 1, kGreen, 0);

    const auto screen = runAndCapture(app, engine, "render_texture_target");
    ASSERT_TRUE(screen);
    ASSERT_EQ(target->pixels().size(), size_t(64 * 32 * 4));
    EXPECT_FALSE(target->readBackRequested); // one read per request
    expectColour(*target, 0.5f, 0.5f, kRed, "target centre");
    expectColour(*target, 0.02f, 0.02f, kBlue, "target corner");
    expectColour(*target, 0.98f, 0.98f, kBlue, "target corner");
    // A unit box is half the view height; the 2:1 target shows it square, 16 pixels a side.
    const Extent box = extentOf(*target, kRed);
    EXPECT_NEAR(box.across, 16, 1);
    EXPECT_NEAR(box.up, 16, 1);

    expectColour(*screen, 0.5f, 0.5f, kGreen, "screen centre");
    expectColour(*screen, 0.05f, 0.05f, kYellow, "screen corner");
}

TEST_F(RenderTextureTest, LaterCamerasDrawOverEarlierOnesAsTheirClearFlagsSay) {
    auto target = std::make_shared<RenderTexture>(32, 32);
    // Created first, drawn second: depth decides, not scene order.
    Camera* over = addCamera(layerMask(kContentLayer + 1), kWhite, target);
    over->depth = 1;
    addCamera(layerMask(kContentLayer), kBlue, target);
    addBox({0, 0, -1}, 1.5f, kRed, kContentLayer);
    addBox({0, 0, 1}, 0.5f, kGreen, kContentLayer + 1);

    const struct Case {
        CameraClear clear;
        const char* name;
        Color centre, corner;
    } cases[] = {
        {CameraClear::DepthOnly, "depth only", kGreen, kBlue}, // over the first picture
        {CameraClear::Nothing, "nothing", kRed, kBlue},        // the nearer red box hides the green one
        {CameraClear::SolidColor, "solid colour", kGreen, kWhite},
    };
    for (const Case& c : cases) {
        over->clearFlags = c.clear;
        target->readBackRequested = true;
        app.run(engine, 1);
        const std::string what = std::string("clear ") + c.name;
        expectColour(*target, 0.5f, 0.5f, c.centre, what + ", centre");
        expectColour(*target, 0.3f, 0.5f, c.clear == CameraClear::SolidColor ? kWhite : kRed, what + ", first box");
        expectColour(*target, 0.02f, 0.02f, c.corner, what + ", corner");
    }
}

// The screen shows the target on a quad spanning 0.1..0.9 of it; the target's top-right
// quarter holds a red box.
class RenderTextureOnMaterialTest : public RenderTextureTest {
protected:
    RenderTextureOnMaterialTest() {
        targetCamera = addCamera(layerMask(kContentLayer), kBlue, target);
        addBox({0.5f, 0.5f, 0}, 0.5f, kRed, kContentLayer);
        addCamera(layerMask(0), kYellow);
        auto material = Material::create(ShaderPreset::Unlit, kWhite);
        material->setMainTexture(target);
        addRenderer(Primitives::quad(Vector2(1.6f)), material, {0, 0, 0}, 0);
    }

    std::shared_ptr<RenderTexture> target = std::make_shared<RenderTexture>(32, 32);
    Camera* targetCamera = nullptr;
};

TEST_F(RenderTextureOnMaterialTest, ShowsWhatItsCameraDrewInTheSameFrame) {
    targetCamera->depth = 5; // after the screen camera by depth, yet drawn before it
    const auto screen = runAndCapture(app, engine, "render_texture_material");
    ASSERT_TRUE(screen);
    expectColour(*screen, 0.7f, 0.7f, kRed, "box in the target's top right");
    expectColour(*screen, 0.3f, 0.3f, kBlue, "target bottom left");
    expectColour(*screen, 0.3f, 0.7f, kBlue, "target top left");
    expectColour(*screen, 0.7f, 0.3f, kBlue, "target bottom right");
    expectColour(*screen, 0.03f, 0.5f, kYellow, "screen around the quad");
}

TEST_F(RenderTextureOnMaterialTest, ReadsAsWhiteBeforeAnyCameraDrewIt) {
    targetCamera->setEnabled(false);
    const auto screen = runAndCapture(app, engine, "render_texture_undrawn");
    ASSERT_TRUE(screen);
    expectColour(*screen, 0.7f, 0.7f, kWhite, "undrawn target");
    expectColour(*screen, 0.3f, 0.3f, kWhite, "undrawn target");
}

TEST_F(RenderTextureTest, ResizedTargetIsRecreatedAtItsNewSize) {
    auto target = std::make_shared<RenderTexture>(64, 32);
    addCamera(layerMask(kContentLayer), kBlue, target);
    addBox({0, 0, 0}, 0.5f, kRed, kContentLayer);
    app.run(engine, 1);

    target->resize(32, 64);
    target->readBackRequested = true;
    app.run(engine, 1);
    ASSERT_EQ(target->pixels().size(), size_t(32 * 64 * 4));
    expectColour(*target, 0.5f, 0.5f, kRed, "centre");
    expectColour(*target, 0.5f, 0.05f, kBlue, "bottom");
    // A quarter of the new height, and square in the new aspect.
    const Extent box = extentOf(*target, kRed);
    EXPECT_NEAR(box.across, 16, 1);
    EXPECT_NEAR(box.up, 16, 1);
}

} // namespace
