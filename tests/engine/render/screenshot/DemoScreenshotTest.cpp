// Renders the demo scene in a real window (Xvfb in CI) and checks the written PNG at pixels
// whose colour the scene fixes: sky, track, grass, the transparent door, a lit and a
// shadowed side; and over a band where only the confetti burst has its green.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/support/CaptureConfig.h"

namespace {

struct Probe {
    const char* what;
    float x, y; // fraction of the image, from the top-left as an image viewer shows it
    unsigned rgb;
    float tolerance;
};

class DemoScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vr::App app(vr::test::captureConfig());
        ASSERT_TRUE(app.ok()) << "no window / GL 3.3 context";
        vr::Engine engine(vr::EngineConfig{.headless = false});
        auto scene = vr::AssetDatabase::instance().load<vr::Template>("Demo/Render");
        ASSERT_TRUE(scene);
        scene->instantiate();
        image = vr::test::runAndCapture(app, engine, "render_demo", 120);
        ASSERT_TRUE(image) << "no frame captured";
        backend = vr::Renderer::current().backendName();
        drawCalls = vr::Renderer::current().stats().drawCalls;
    }
    static void TearDownTestSuite() { image.reset(); }

    static vr::Color at(float fx, float fy) {
        // Texture rows run bottom-up.
        const int x = int(fx * float(image->width() - 1)), y = int((1.f - fy) * float(image->height() - 1));
        return image->getPixel(x, y);
    }

    static inline std::shared_ptr<vr::Texture> image;
    static inline std::string backend;
    static inline int drawCalls = 0;
};

TEST_F(DemoScreenshot, DrawsWithTheGpuAtTheWindowSize) {
    ASSERT_TRUE(image);
    EXPECT_EQ(backend, "gl");
    EXPECT_EQ(image->width(), 540);
    EXPECT_EQ(image->height(), 960);
    EXPECT_GT(drawCalls, 5);
}

TEST_F(DemoScreenshot, IsNotBlank) {
    ASSERT_TRUE(image);
    // Count distinct coarse colours over a grid: a blank or single-colour frame has a few.
    std::set<int> colours;
    for (int gy = 0; gy < 48; ++gy)
        for (int gx = 0; gx < 27; ++gx) {
            const vr::Color c = at((float(gx) + 0.5f) / 27.f, (float(gy) + 0.5f) / 48.f);
            colours.insert(int(c.r * 15) * 256 + int(c.g * 15) * 16 + int(c.b * 15));
        }
    EXPECT_GT(colours.size(), 25u);
}

TEST_F(DemoScreenshot, KnownPixelsHaveTheSceneColours) {
    ASSERT_TRUE(image);
    const Probe probes[] = {
#include "DemoProbes.inc"
    };
    for (const Probe& p : probes) {
        const vr::Color want = vr::Color::fromHex(p.rgb), got = at(p.x, p.y);
        const float d = std::max({std::abs(want.r - got.r), std::abs(want.g - got.g), std::abs(want.b - got.b)});
        EXPECT_LE(d, p.tolerance) << p.what << " at (" << p.x << ", " << p.y << "): got " << int(got.r * 255) << ","
                                  << int(got.g * 255) << "," << int(got.b * 255);
    }
}

TEST_F(DemoScreenshot, ConfettiBurstIsDrawn) {
    ASSERT_TRUE(image);
    // Between the door and the apple nothing else is the confetti's green (#3DDC84, unlit): the
    // frame without particles has none of it there, the demo's burst some 1,700 pixels.
    const vr::Color green = vr::Color::fromHex(0x3DDC84);
    constexpr float kTolerance = 0.15f, kTop = 0.2f, kBottom = 0.35f;
    int confetti = 0;
    for (int y = int((1.f - kBottom) * float(image->height())); y < int((1.f - kTop) * float(image->height())); ++y)
        for (int x = 0; x < image->width(); ++x) {
            const vr::Color c = image->getPixel(x, y);
            confetti += std::max({std::abs(c.r - green.r), std::abs(c.g - green.g), std::abs(c.b - green.b)}) <= kTolerance;
        }
    EXPECT_GE(confetti, 400) << "confetti-green pixels between the door and the apple";
}

} // namespace
