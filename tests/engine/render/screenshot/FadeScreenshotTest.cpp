// A fading opaque material shows: at half alpha the box is half its colour and half what lies
// behind it; the plain Lambert preset draws lit.
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "tests/engine/render/screenshot/GlScene.h"

using namespace vr;
using namespace vr::test;

namespace {

const Color kBlue = Color::fromHex(0x2040E0), kRed = Color::fromHex(0xE02020);

TEST(FadeScreenshot, HalfAlphaBlendsAndTheLambertPresetDraws) {
    App app(smallWindow());
    ASSERT_TRUE(app.ok());
    Engine engine(EngineConfig{.headless = false});
    addCamera(layerMask(0), kBlue);
    SceneObject::create("Sun")->addComponent<Light>()->transform().setEulerAngles({0, 0, 0});
    addBox({-0.5f, 0, 0}, 0.8f, kRed, 0)->material().setColor(Color{kRed.r, kRed.g, kRed.b, 0.5f});
    addBox({0.5f, 0.5f, 0}, 0.8f, kRed, 0);
    addRenderer(Primitives::box(Vector3(0.8f)), Material::create(ShaderPreset::Lambert, Color{1, 1, 1, 1}),
                {0.5f, -0.5f, 0}, 0);
    const auto image = runAndCapture(app, engine, "fade", 2);
    ASSERT_NE(image, nullptr);
    const Color half{(kRed.r + kBlue.r) / 2, (kRed.g + kBlue.g) / 2, (kRed.b + kBlue.b) / 2, 1};
    expectColour(*image, 0.25f, 0.5f, half, "the fading box");
    expectColour(*image, 0.75f, 0.75f, kRed, "the opaque box");
    const Color lambert = pixelAt(*image, 0.75f, 0.25f);
    EXPECT_GT(colourDistance(lambert, kBlue), 0.3f) << "the Lambert box is drawn";
    EXPECT_GT(lambert.r, 0.3f) << "and lit";
}

} // namespace
