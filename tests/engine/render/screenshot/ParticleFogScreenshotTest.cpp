// Particles fog like the rest of the scene: a far one takes the fog's colour, a near one
// keeps its own, and an added-light one fades to nothing instead of turning the fog's colour.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/screenshot/GlScene.h"

using namespace vr;
using namespace vr::test;

namespace {

const Color kSky = Color::fromHex(0x203040), kFog = Color::fromHex(0xEAF7FF), kRed = Color::fromHex(0xE02020);

// One still, square, unfading particle of `color` at `at`.
void addParticle(Vector3 at, Color color, BlendMode blend) {
    auto owned = std::make_unique<SceneObject>("Fx");
    owned->transform().setPosition(at);
    auto* p = owned->addComponent<ParticleSystem>();
    p->shape = ParticleShape::Point;
    p->startSpeed = 0;
    p->startSize = 0.8f;
    p->startLifetime = 10;
    p->startColor = color;
    p->colorOverLife = false;
    p->sprite = ParticleSprite::Square;
    p->bursts = {{0.f, 1}};
    p->material = Material::create(ShaderPreset::Particle, Color{1, 1, 1, 1});
    p->material->setBlendMode(blend);
    SceneObject::adopt(std::move(owned), nullptr);
}

std::shared_ptr<Texture> drawFoggedParticles(bool es) {
    App app(smallWindow(es));
    EXPECT_TRUE(app.ok()) << "no " << (es ? "ES" : "desktop") << " context";
    if (!app.ok()) return nullptr;
    Engine engine(EngineConfig{.headless = false});
    addCamera(layerMask(0), kSky)->farClipPlane = 200;
    RenderSettings& settings = Renderer::current().settings();
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = kFog;
    settings.fogStartDistance = 10;
    settings.fogEndDistance = 40;
    addParticle({-0.5f, 0.5f, 0}, kRed, BlendMode::Alpha);  // 5 m away: clear
    addParticle({0.5f, 0.5f, 60}, kRed, BlendMode::Alpha);  // 65 m: all fog
    addParticle({0.5f, -0.5f, 60}, kRed, BlendMode::Additive); // 65 m, added light: gone
    return runAndCapture(app, engine, es ? "particle_fog_es" : "particle_fog", 2);
}

TEST(ParticleFogScreenshot, FarParticlesTakeTheFogAndAddedLightFadesOut) {
    for (bool es : {false, true}) {
        SCOPED_TRACE(es ? "ES" : "desktop");
        const auto frame = drawFoggedParticles(es);
        ASSERT_TRUE(frame);
        expectColour(*frame, 0.25f, 0.75f, kRed, "near particle");
        expectColour(*frame, 0.75f, 0.75f, kFog, "far particle");
        expectColour(*frame, 0.75f, 0.25f, kSky, "far added-light particle");
        expectColour(*frame, 0.25f, 0.25f, kSky, "nothing");
    }
}

} // namespace
