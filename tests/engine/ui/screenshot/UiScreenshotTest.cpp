// Draws the UI demo template in a real window (Xvfb in CI) and checks the PNG: the sky around
// the panel, the panel, the pill buttons' colours, the slider and bars, the grid's cells, the
// icons kept whole, the coin counter's own canvas over the panel, the list's mask, and that the
// Chinese and English labels put ink where they stand.
#include <gtest/gtest.h>


#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/CaptureConfig.h"

namespace {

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
        vr::SceneObject* root = scene->instantiate();
        image = vr::test::runAndCapture(app, engine, "ui_demo", 40);
        ASSERT_TRUE(image) << "no frame captured";
        uiDrawCalls = vr::Renderer::current().stats().uiDrawCalls;
        noteWidgets(*root);
    }
    // What the frame cannot show by colour, read while the scene lives.
    static void noteWidgets(vr::SceneObject& root) {
        if (vr::SceneObject* tip = root.findChild("Canvas/Panel/Tip/Label")) {
            auto* text = tip->getComponent<vr::Text>();
            tipSize = text->cachedFontSize();
            tipMaxSize = text->resizeTextMaxSize();
        }
        if (vr::SceneObject* native = root.findChild("Canvas/Panel/Icons/Native")) {
            auto* icon = native->getComponent<vr::Image>();
            nativeSize = icon->rectTransform()->size();
            spriteSize = icon->sprite() ? icon->sprite()->nativeSize() : vr::Vector2(0.f);
        }
        // The coin counter's face over the panel (image rows run top-down, pointers bottom-up).
        const vr::RaycastResult hit = vr::EventSystem::raycast({415.f, float(image->height() - 84)});
        coinHit = hit.valid() ? hit.gameObject->parent()->name() + "/" + hit.gameObject->name() : "nothing";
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

    static void expectColours(const Probe* probes, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const Probe& p = probes[i];
            const vr::Color c = at(p.x, p.y), want = vr::Color::fromHex(p.rgb);
            EXPECT_NEAR(c.r, want.r, p.tolerance) << p.what;
            EXPECT_NEAR(c.g, want.g, p.tolerance) << p.what;
            EXPECT_NEAR(c.b, want.b, p.tolerance) << p.what;
        }
    }
    static bool dark(vr::Color c) { return c.r < 0.35f && c.g < 0.35f && c.b < 0.45f; }

    static inline std::shared_ptr<vr::Texture> image;
    static inline int uiDrawCalls = 0;
    static inline int tipSize = 0, tipMaxSize = 0;
    static inline vr::Vector2 nativeSize{0.f}, spriteSize{-1.f};
    static inline std::string coinHit;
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
        {"gradient start", 62, 851, 0xFF3CAC, 0.08f},       {"gradient end", 258, 851, 0x2B86C5, 0.08f},
        {"tiled dots", 302, 851, 0x4D9DE0, 0.05f},
    };
    expectColours(probes, std::size(probes));
}

TEST_F(UiScreenshot, GridLaysItsCellsOutInRowsOfFour) {
    ASSERT_TRUE(image);
    // Cell centres are 54 pixels apart from (79, 739); each probe sits in a cell's corner, off its number.
    const unsigned colours[] = {0x3DDC84, 0x3DDC84, 0x3DDC84, 0xFF8A5B, 0x4D9DE0, 0xFFC93C, 0xFF3CAC, 0xE8E0CF};
    Probe probes[8];
    for (int i = 0; i < 8; ++i)
        probes[i] = {"grid cell", 79 + 54 * (i % 4) - 14, 739 + 54 * (i / 4) - 14, colours[i], 0.05f};
    expectColours(probes, std::size(probes));
    const Probe gaps[] = {{"between columns", 106, 739, 0xFCFEFF, 0.04f}, {"between rows", 79, 766, 0xFCFEFF, 0.04f}};
    expectColours(gaps, std::size(gaps));
}

TEST_F(UiScreenshot, IconsKeepTheirShape) {
    ASSERT_TRUE(image);
    const Probe probes[] = {
        // The 2:1 icon in a square tile: its plate at the middle, the tile's own colour above it.
        {"kept-aspect icon's plate", 314, 793, 0x4D9DE0, 0.08f},
        {"tile above the kept-aspect icon", 314, 774, 0xF7F3EA, 0.03f},
        {"native-size icon's plate", 387, 793, 0x4D9DE0, 0.08f},
    };
    expectColours(probes, std::size(probes));
    EXPECT_EQ(nativeSize, spriteSize) << "the native icon is as large as its sprite";
}

TEST_F(UiScreenshot, TheTipShrinksToFitItsBox) {
    ASSERT_TRUE(image);
    EXPECT_LT(tipSize, tipMaxSize);
    EXPECT_GE(tipSize, 16);
    // Ink on both of its lines, none outside its box.
    EXPECT_GT(count(285, 722, 470, 738, dark), 100);
    EXPECT_GT(count(285, 742, 470, 758, dark), 100);
    EXPECT_EQ(count(270, 710, 485, 716, dark), 0);
}

TEST_F(UiScreenshot, CoinCounterOnItsOwnCanvasDrawsOverThePanel) {
    ASSERT_TRUE(image);
    // It comes before the panel in the tree; only its canvas order lifts it over the panel.
    const Probe probes[] = {
        {"counter over the panel", 415, 84, 0x424559, 0.05f},
        {"counter over the sky", 415, 56, 0x3C4259, 0.05f},
        {"coin", 394, 76, 0xFFC93C, 0.05f},
        {"panel beside the counter", 360, 84, 0xFCFEFF, 0.04f},
    };
    expectColours(probes, std::size(probes));
    EXPECT_EQ(coinHit, "Coins/Face") << "and takes the touches there";
}

TEST_F(UiScreenshot, TheListsMaskCutsItsThirdRow) {
    ASSERT_TRUE(image);
    // The third row's label crosses the list's lower edge (pixel 690): ink above it, none below.
    EXPECT_GT(count(200, 680, 340, 690, dark), 20);
    EXPECT_EQ(count(200, 691, 340, 705, dark), 0);
    const Probe below[] = {{"panel under the list", 100, 697, 0xFCFEFF, 0.03f}};
    expectColours(below, std::size(below));
}

TEST_F(UiScreenshot, PanelCastsASoftShadow) {
    ASSERT_TRUE(image);
    const vr::Color sky = at(10, 940), below = at(270, 898), further = at(270, 925);
    EXPECT_LT(below.b, sky.b - 0.08f) << "darker just under the panel";
    EXPECT_LT(below.b, further.b) << "and fading away from it";
}

TEST_F(UiScreenshot, LabelsPutInkWhereTheyStand) {
    ASSERT_TRUE(image);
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
