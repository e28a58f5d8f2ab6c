// The GLSL ES path: a window asked for OpenGL ES 3.0 gets it (Mesa gives one under Xvfb),
// every shader feature compiles there, and a scene using all of them looks as it does on the
// desktop context.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/screenshot/GlScene.h"
#include "tests/support/LogCapture.h"

using namespace vr;
using namespace vr::test;

namespace {

std::shared_ptr<Texture> checker() {
    auto t = std::make_shared<Texture>(4, 4, Color::fromHex(0xFFFFFF));
    for (int y = 0; y < 4; ++y)
        for (int x = (y & 1); x < 4; x += 2)
            t->setPixel(x, y, Color::fromHex(0x3050A0));
    t->filter = TextureFilter::Nearest;
    return t;
}

std::shared_ptr<Material> lit(Color color, float rim, float gloss, std::shared_ptr<Texture> texture = nullptr) {
    auto m = Material::create(ShaderPreset::Lit, color);
    m->setColor("_RimColor", {1, 1, 1, rim});
    m->setFloat("_Glossiness", gloss);
    m->setMainTexture(std::move(texture));
    return m;
}

// Every lit-shader feature (shadows received or not, texture, rim, gloss), unlit and
// transparent materials, particles, and the sky behind it all.
void buildFeatureScene() {
    Renderer::current().settings().skyGradient = true;
    auto* sun = SceneObject::create("Sun")->addComponent<Light>();
    sun->transform().setEulerAngles({50, 30, 0});
    Camera* camera = addCamera(layerMask(0), Color::fromHex(0xBFE6FF));
    camera->orthographic = false;
    camera->transform().setPosition({0, 2, -4});
    camera->transform().setEulerAngles({20, 0, 0});

    const auto texture = checker();
    addRenderer(Primitives::plane(Vector2(6)), lit(Color::fromHex(0x9BD770), 0, 0), {0, -0.5f, 0}, 0);
    addRenderer(Primitives::box(), lit(Color::fromHex(0xFFFFFF), 0.5f, 0.7f, texture), {-1.2f, 0, 0}, 0);
    addRenderer(Primitives::sphere(), lit(Color::fromHex(0xFF8A5B), 0, 0.4f), {0, 0, 0.5f}, 0)->receiveShadows = false;
    addBox({1.2f, 0, 0}, 0.8f, Color::fromHex(0x7040C0), 0);
    auto unlitTextured = Material::create(ShaderPreset::Unlit, Color::fromHex(0xFFFFFF));
    unlitTextured->setMainTexture(texture);
    addRenderer(Primitives::quad(), unlitTextured, {0, 1.2f, 1}, 0);
    addRenderer(Primitives::sphere(0.4f), Material::create(ShaderPreset::Transparent, Color{0.2f, 0.6f, 1, 0.5f}),
                {0.6f, 0.2f, -1}, 0);

    auto* sparks = SceneObject::create("Sparks")->addComponent<ParticleSystem>();
    sparks->transform().setPosition({-0.5f, 0.5f, -1});
    sparks->looping = true;
    sparks->rateOverTime = 200;
    sparks->startSize = 0.3f;
    sparks->startColor = Color::fromHex(0xFFE040);
}

// Distinct coarse colours in the image: a blank frame has one.
size_t colourCount(const Texture& image) {
    std::set<int> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) {
            const Color c = image.getPixel(x, y);
            colours.insert(int(c.r * 15) * 256 + int(c.g * 15) * 16 + int(c.b * 15));
        }
    return colours.size();
}

// Opens the window, draws the scene once per fog mode (each a set of shader variants), and
// returns the last frame.
std::shared_ptr<Texture> drawFeatureScene(bool es, const std::string& name) {
    App app(smallWindow(es));
    EXPECT_TRUE(app.ok()) << "no " << (es ? "ES" : "desktop") << " context";
    if (!app.ok()) return nullptr;
    EXPECT_EQ(epoxy_is_desktop_gl(), !es);
    EXPECT_GE(epoxy_gl_version(), es ? 30 : 33);
    Engine engine(EngineConfig{.headless = false});
    buildFeatureScene();
    RenderSettings& settings = Renderer::current().settings();
    const LogCapture log;
    for (FogMode mode : {FogMode::Linear, FogMode::Exponential, FogMode::ExponentialSquared}) {
        settings.fog = true;
        settings.fogMode = mode;
        app.run(engine, 2);
    }
    settings.fog = false;
    auto frame = runAndCapture(app, engine, name);
    EXPECT_EQ(std::string(Renderer::current().backendName()), "gl");
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    return frame;
}

TEST(EsContextTest, BuildsEveryProgramAndDrawsTheFeatureScene) {
    const auto frame = drawFeatureScene(true, "es_features");
    ASSERT_TRUE(frame);
    EXPECT_GT(colourCount(*frame), 15u);
}

TEST(EsContextTest, DrawsWhatTheDesktopContextDraws) {
    const auto desktop = drawFeatureScene(false, "desktop_features");
    const auto es = drawFeatureScene(true, "es_features");
    ASSERT_TRUE(desktop && es);
    ASSERT_EQ(desktop->width(), es->width());
    ASSERT_EQ(desktop->height(), es->height());
    // Same rasteriser, same maths: at most a rounding step apart, bar a few edge pixels.
    int differing = 0;
    for (int y = 0; y < es->height(); ++y)
        for (int x = 0; x < es->width(); ++x)
            differing += colourDistance(desktop->getPixel(x, y), es->getPixel(x, y)) > 0.02f;
    EXPECT_LE(differing, es->width() * es->height() / 100);
}

} // namespace
