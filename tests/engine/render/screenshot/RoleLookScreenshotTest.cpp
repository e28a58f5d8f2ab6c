// A fading opaque material shows: at half alpha the box is half its colour and half what lies
// behind it; the plain Lambert preset draws lit; the role looks' shaded-band tint, inner glow
// and brightness change what the lit shader draws.
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "tests/engine/render/screenshot/GlScene.h"

using namespace vr;
using namespace vr::test;

namespace {

const Color kBlue = Color::fromHex(0x2040E0), kRed = Color::fromHex(0xE02020);

TEST(RoleLookScreenshot, HalfAlphaBlendsAndTheLambertPresetDraws) {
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

float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

TEST(RoleLookScreenshot, ShadowTintInnerGlowAndBrightnessChangeTheShadedSide) {
    App app(smallWindow());
    ASSERT_TRUE(app.ok());
    Engine engine(EngineConfig{.headless = false});
    addCamera(layerMask(0), kBlue);
    // Lit from behind: the faces the camera sees lie in the shaded band.
    auto* sun = SceneObject::create("Sun")->addComponent<Light>();
    sun->transform().setEulerAngles({0, 180, 0});
    sun->shadows = false;
    auto lit = [](Vector3 at, const char* name, float value) {
        auto m = Material::create(ShaderPreset::Lit, Color{0.8f, 0.8f, 0.8f, 1});
        if (name) m->setFloat(name, value);
        return addRenderer(Primitives::box(Vector3(0.8f)), m, at, 0);
    };
    lit({-0.5f, 0.5f, 0}, nullptr, 0);
    lit({0.5f, 0.5f, 0}, nullptr, 0)->material().setColor("_ShadowColor", Color{0, 0, 0, 1});
    lit({-0.5f, -0.5f, 0}, "_InnerGrowBright", 3);
    lit({0.5f, -0.5f, 0}, "_Bright", 0.5f);
    const auto image = runAndCapture(app, engine, "role_look", 2);
    ASSERT_NE(image, nullptr);
    const float plain = Luminance(pixelAt(*image, 0.25f, 0.75f));
    EXPECT_LT(Luminance(pixelAt(*image, 0.75f, 0.75f)), plain * 0.5f) << "a black shaded-band tint darkens it";
    EXPECT_GT(Luminance(pixelAt(*image, 0.25f, 0.25f)), plain + 0.1f) << "the inner glow brightens it";
    EXPECT_NEAR(Luminance(pixelAt(*image, 0.75f, 0.25f)), plain * 0.5f, 0.03f) << "brightness scales it";
}

} // namespace
