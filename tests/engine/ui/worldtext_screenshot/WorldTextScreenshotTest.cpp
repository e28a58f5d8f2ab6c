// Draws world-space labels in a real window (Xvfb in CI) and reads the PNG: a label shows its
// fill with a dark outline round it, a billboard turned edge-on still faces the camera, and a
// label beyond the fog's end is lost in the fog like any other far object.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/WorldText.h"
#include "tests/support/CaptureConfig.h"

namespace {

using vr::Color;

const Color kSky = Color::fromHex(0xBFE6FF);
const Color kFog = Color::fromHex(0xEAF7FF);
const Color kGreen = Color::fromHex(0x3DDC84);
const Color kRed = Color::fromHex(0xFF5A5F);
const Color kInk = Color::fromHex(0x2D3047);

vr::WorldText* label(const char* text, vr::Vector3 at, Color fill, float height) {
    auto* t = vr::SceneObject::create(text)->addComponent<vr::WorldText>();
    t->transform().setPosition(at);
    t->setHeight(height);
    t->setColor(fill);
    t->setOutlineWidth(0.08f);
    t->setText(text);
    return t;
}

void buildScene() {
    vr::SceneObject* eye = vr::SceneObject::create("Camera");
    eye->transform().setPosition({0, 0, -10});
    auto* camera = eye->addComponent<vr::Camera>();
    camera->backgroundColor = kSky;
    vr::RenderSettings& fog = vr::Renderer::current().settings();
    fog.fog = true;
    fog.fogMode = vr::FogMode::Linear;
    fog.fogColor = kFog;
    fog.fogStartDistance = 30;
    fog.fogEndDistance = 60;

    label("+10", {0, 2.5f, 0}, kGreen, 3);
    vr::WorldText* turned = label("-15", {0, -2.5f, 0}, kRed, 2);
    turned->transform().setRotation(glm::angleAxis(vr::math::kPi * 0.5f, vr::Vector3(0, 1, 0)));
    turned->setBillboard(true);
    // Past the fog's end, large enough to fill its place on screen.
    label("88", {0, -30, 90}, kGreen, 30);
}

class WorldTextScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (const char* root = std::getenv("VITALRUN_ASSETS"))
            vr::AssetDatabase::instance().setRoot(root);
        else
            vr::AssetDatabase::instance().setRoot(VR_TEST_ASSETS);
        vr::App app(vr::test::captureConfig());
        ASSERT_TRUE(app.ok()) << "no window / GL 3.3 context";
        vr::Engine engine(vr::EngineConfig{.headless = false});
        buildScene();
        image = vr::test::runAndCapture(app, engine, "worldtext", 5);
        ASSERT_TRUE(image) << "no frame captured";
    }
    static void TearDownTestSuite() { image.reset(); }

    static bool near(Color a, Color b, float tol = 0.06f) {
        return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
    }
    // Pixels in rows y0..y1 (from the top) that match `want`.
    static int count(int y0, int y1, Color want, float tol = 0.06f) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image->width(); ++x)
                if (near(image->getPixel(x, image->height() - 1 - y), want, tol)) ++n;
        return n;
    }

    static inline std::shared_ptr<vr::Texture> image;
};

// The camera sees about +-5.77 units up and down at z = 0 on the 540x960 screen.
TEST_F(WorldTextScreenshot, LabelShowsItsFillInsideADarkOutline) {
    ASSERT_TRUE(image);
    const int fill = count(140, 340, kGreen), ink = count(140, 340, kInk);
    EXPECT_GT(fill, 2000) << "a 3-unit line is a big number on screen";
    EXPECT_GT(ink, 600) << "the outline shows round the glyphs";
    const Color hole = image->getPixel(383, image->height() - 1 - 268);
    EXPECT_TRUE(near(hole, kSky)) << "the sky shows through the 0: the outline follows the glyph, not its box";
}

TEST_F(WorldTextScreenshot, BillboardFacesTheCameraWhateverItsTurn) {
    ASSERT_TRUE(image);
    EXPECT_GT(count(620, 760, kRed), 800);
}

TEST_F(WorldTextScreenshot, FarLabelIsLostInTheFog) {
    ASSERT_TRUE(image);
    EXPECT_EQ(count(780, 960, kGreen), 0);
    EXPECT_GT(count(780, 960, kFog, 0.02f), 1000) << "its glyphs take the fog's colour";
}

} // namespace
