// Draws world-space sprites and faded UI panels in a real window (Xvfb in CI) and checks the
// PNG: a flipped two-colour sprite shows its halves swapped, a billboard turned edge-on still
// faces the camera, and panels under canvas groups blend with the sky by their alpha.
#include <gtest/gtest.h>


#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/support/CaptureConfig.h"

namespace {

using vr::Color;

const Color kSky = Color::fromHex(0xBFE6FF);
const Color kRed = Color::fromHex(0xFF5A5F);
const Color kGreen = Color::fromHex(0x3DDC84);
const Color kGold = Color::fromHex(0xFFC93C);

// Left half red, right half green.
std::shared_ptr<vr::Sprite> twoColourSprite() {
    auto t = std::make_shared<vr::Texture>(64, 64, kRed);
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 64; ++x)
            t->setPixel(x, y, kGreen);
    t->filter = vr::TextureFilter::Nearest;
    auto s = vr::Sprite::create(t);
    s->pixelsPerUnit = 32; // 2 x 2 units
    return s;
}

void buildScene() {
    vr::SceneObject* eye = vr::SceneObject::create("Camera");
    eye->transform().setPosition({0, 0, -10});
    auto* camera = eye->addComponent<vr::Camera>();
    camera->backgroundColor = kSky;

    auto* flipped = vr::SceneObject::create("Flipped")->addComponent<vr::SpriteRenderer>();
    flipped->transform().setPosition({-1.5f, 2, 0});
    flipped->setSprite(twoColourSprite());
    flipped->setFlipX(true);

    // Edge-on to the camera: only its billboard turn makes it visible.
    auto* sign = vr::SceneObject::create("Sign")->addComponent<vr::SpriteRenderer>();
    sign->transform().setPosition({1.5f, 2, 0});
    sign->transform().setRotation(glm::angleAxis(vr::math::kPi * 0.5f, vr::Vector3(0, 1, 0)));
    sign->setSprite(vr::Sprite::create(std::make_shared<vr::Texture>(8, 8, Color{1, 1, 1, 1})));
    sign->setSize({2, 2});
    sign->setColor(kGold);
    sign->setBillboard(true);

    // Overlay canvas in pixels: a white panel at half alpha, and one at half of half.
    vr::SceneObject* ui = vr::SceneObject::create("Canvas");
    ui->addComponent<vr::RectTransform>();
    ui->addComponent<vr::Canvas>();
    auto panel = [&](vr::SceneObject* parent, const char* name, vr::Vector2 at, float alpha) {
        vr::SceneObject* o = vr::SceneObject::create(name, &parent->transform());
        auto* r = o->addComponent<vr::RectTransform>();
        r->setSizeDelta({160, 120});
        r->setAnchoredPosition(at);
        o->addComponent<vr::CanvasGroup>()->setAlpha(alpha);
        o->addComponent<vr::Image>();
        return o;
    };
    panel(ui, "Half", {-120, -250}, 0.5f);
    vr::SceneObject* outer = panel(ui, "Outer", {120, -250}, 0.5f);
    outer->getComponent<vr::Image>()->setColor({1, 1, 1, 0}); // only its group counts
    vr::SceneObject* inner = panel(outer, "Quarter", {0, 0}, 0.5f);
    inner->getComponent<vr::RectTransform>()->setSizeDelta({160, 120});
}

class SpriteScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vr::App app(vr::test::captureConfig());
        ASSERT_TRUE(app.ok()) << "no window / GL 3.3 context";
        vr::Engine engine(vr::EngineConfig{.headless = false});
        buildScene();
        image = vr::test::runAndCapture(app, engine, "sprites", 5);
        ASSERT_TRUE(image) << "no frame captured";
    }
    static void TearDownTestSuite() { image.reset(); }

    // Pixels from the top-left, as an image viewer shows them.
    static Color at(int x, int y) { return image->getPixel(x, image->height() - 1 - y); }
    static void expectColour(const char* what, int x, int y, Color want, float tolerance = 0.04f) {
        const Color c = at(x, y);
        EXPECT_NEAR(c.r, want.r, tolerance) << what;
        EXPECT_NEAR(c.g, want.g, tolerance) << what;
        EXPECT_NEAR(c.b, want.b, tolerance) << what;
    }
    static Color blend(Color top, Color under, float alpha) {
        return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
                top.b * alpha + under.b * (1 - alpha), 1};
    }

    static inline std::shared_ptr<vr::Texture> image;
};

// The camera sees +-3.25 x +-5.77 units at z = 0 on the 540x960 screen: a unit is ~83 pixels.
TEST_F(SpriteScreenshot, FlippedSpriteShowsItsHalvesSwapped) {
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 540);
    ASSERT_EQ(image->height(), 960);
    expectColour("sky", 20, 20, kSky);
    expectColour("flipped sprite's left: the texture's right half", 104, 314, kGreen);
    expectColour("flipped sprite's right: the texture's left half", 187, 314, kRed);
    expectColour("above the sprite", 145, 220, kSky);
}

TEST_F(SpriteScreenshot, BillboardFacesTheCameraWhateverItsTurn) {
    ASSERT_TRUE(image);
    for (int x : {340, 395, 450})
        expectColour("billboard", x, 314, kGold);
}

TEST_F(SpriteScreenshot, CanvasGroupsBlendTheirPanelsByAlpha) {
    ASSERT_TRUE(image);
    const Color white{1, 1, 1, 1};
    expectColour("half-alpha panel", 150, 730, blend(white, kSky, 0.5f), 0.03f);
    expectColour("nested groups: a quarter", 390, 730, blend(white, kSky, 0.25f), 0.03f);
    expectColour("beside the panels", 270, 730, kSky);
}

} // namespace
