// Draws the UI demo template in a real window (Xvfb in CI) and checks the PNG: the sky around
// the panel, the panel, the pill buttons' colours, the slider and bars, and that the Chinese and
// English labels put ink where they stand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/support/CaptureConfig.h"

namespace {

std::filesystem::path outputPath() {
    if (const char* keep = std::getenv("VR_SCREENSHOT_OUT")) return keep;
    return std::filesystem::temp_directory_path() / "vitalrun_ui_demo.png";
}

struct Probe {
    const char* what;
    int x, y; // pixels from the top-left, as an image viewer shows them
    unsigned rgb;
    float tolerance;
};

class UiScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vr::App app(vr::test::captureConfig());
        ASSERT_TRUE(app.ok()) << "no window / GL 3.3 context";
        vr::Engine engine(vr::EngineConfig{.headless = false});
        auto scene = vr::AssetDatabase::instance().load<vr::Template>("Demo/UI");
        ASSERT_TRUE(scene);
        scene->instantiate();
        std::filesystem::remove(outputPath());
        EXPECT_EQ(app.run(engine, 40, outputPath().string()), 40);
        EXPECT_TRUE(app.screenshotOk());
        uiDrawCalls = vr::Renderer::current().stats().uiDrawCalls;
        image = vr::Texture::loadFile(outputPath());
    }
    static void TearDownTestSuite() { image.reset(); }

    static vr::Color at(int x, int y) { return image->getPixel(x, image->height() - 1 - y); }
    // Pixels in a box (top-left origin) that pass `test`.
    template <class F> static int count(int x0, int y0, int x1, int y1, F test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    }

    static inline std::shared_ptr<vr::Texture> image;
    static inline int uiDrawCalls = 0;
};

TEST_F(UiScreenshot, ColoursSitWhereTheTemplatePutsThem) {
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 540);
    ASSERT_EQ(image->height(), 960);
    EXPECT_GT(uiDrawCalls, 5);
    const Probe probes[] = {
        {"sky beside the panel", 10, 940, 0xBFE6FF, 0.03f}, {"panel", 45, 470, 0xFCFEFF, 0.04f},
        {"start button", 68, 222, 0xFF8A5B, 0.05f},         {"shop button", 218, 222, 0x3DDC84, 0.05f},
        {"levels button", 420, 200, 0x4D9DE0, 0.05f},       {"music check", 85, 305, 0x3DDC84, 0.05f},
        {"slider fill", 220, 432, 0x3DDC84, 0.05f},         {"fever bar", 100, 500, 0xFF3CAC, 0.05f},
        {"gradient start", 70, 792, 0xFF3CAC, 0.08f},       {"gradient end", 468, 792, 0x2B86C5, 0.08f},
    };
    for (const Probe& p : probes) {
        const vr::Color c = at(p.x, p.y), want = vr::Color::fromHex(p.rgb);
        EXPECT_NEAR(c.r, want.r, p.tolerance) << p.what;
        EXPECT_NEAR(c.g, want.g, p.tolerance) << p.what;
        EXPECT_NEAR(c.b, want.b, p.tolerance) << p.what;
    }
}

TEST_F(UiScreenshot, PanelCastsASoftShadow) {
    ASSERT_TRUE(image);
    const vr::Color sky = at(10, 940), below = at(270, 898), further = at(270, 925);
    EXPECT_LT(below.b, sky.b - 0.08f) << "darker just under the panel";
    EXPECT_LT(below.b, further.b) << "and fading away from it";
}

TEST_F(UiScreenshot, LabelsPutInkWhereTheyStand) {
    ASSERT_TRUE(image);
    auto dark = [](vr::Color c) { return c.r < 0.35f && c.g < 0.35f && c.b < 0.45f; };
    auto white = [](vr::Color c) { return c.r > 0.92f && c.g > 0.92f && c.b > 0.92f; };
    // The dark title "设置 Settings" on the white panel.
    EXPECT_GT(count(160, 95, 385, 140, dark), 600);
    // White labels with dark outlines on the start button, and nothing dark in the empty
    // stretch of panel beside the meters.
    EXPECT_GT(count(70, 205, 170, 240, white), 150);
    EXPECT_GT(count(70, 205, 170, 240, dark), 100);
    EXPECT_EQ(count(370, 485, 400, 515, dark), 0);
    // The list's first row "第 1 关 Level 1".
    EXPECT_GT(count(200, 565, 340, 595, dark), 200);
}

} // namespace
