/*
 * Checks which preset a shader name maps to and which properties that preset answers for, how one
 * renderer's half-transparent colour splits the draw list, and how blend shape weights bend a
 * mesh. The fade test reads the draw list straight from the scene, so no frame has to run. It and
 * the blend shape test both turn on sharing: at full alpha a renderer has to batch with its
 * neighbours again, and at zero weights it has to return the shared mesh.
 */
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace vr;

namespace {

TEST(RoleShaders, CustomNamesMapToPresetsThatAnswerForTheirProperties) {
    struct Case {
        const char* name;
        ShaderPreset preset;
        bool toonProperties;
    };
    const Case cases[] = {
        {"Custom/DiffuseVertCutoutShadow", ShaderPreset::Lit, true},
        {"Custom/LambertVertHiddenShadow", ShaderPreset::Lambert, false},
        {"Lambert", ShaderPreset::Lambert, false},
        {"Transparent", ShaderPreset::Transparent, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // p holds no value until presetFromName writes it, so the ASSERT has to end the test
        // before p is read when a name is unknown.
        ShaderPreset p;
        ASSERT_TRUE(Material::presetFromName(c.name, p));
        EXPECT_EQ(p, c.preset);
        Material m(p);
        EXPECT_TRUE(m.hasProperty("_Color"));
        for (const char* prop : {"_ShadowColor", "_InnerGrowBright", "_InnerGrowPow", "_Bright"})
            EXPECT_EQ(m.hasProperty(prop), c.toonProperties) << prop;
    }
    Material lit;
    EXPECT_EQ(lit.getColor("_ShadowColor").a, 0.f) << "no shaded tint unless asked";
    EXPECT_EQ(lit.getFloat("_Bright"), 1.f);
    EXPECT_FALSE(Material(ShaderPreset::Lambert).transparent());
}

class FadeTest : public ::testing::Test {
protected:
    FadeTest() { camera = SceneObject::create("Camera")->addComponent<Camera>(); }
    MeshRenderer* add(Vector3 at) {
        auto* r = SceneObject::create("R")->addComponent<MeshRenderer>();
        r->transform().setPosition(at);
        r->setMesh(box);
        r->setSharedMaterial(lit);
        return r;
    }
    DrawList build() { return Renderer::current().buildDrawList(*camera); }

    // Declared first, so the engine exists before the constructor body creates the camera object,
    // and is destroyed after the mesh and material members.
    Engine engine;
    Camera* camera;
    std::shared_ptr<Mesh> box = Primitives::box();
    std::shared_ptr<Material> lit = Material::create(ShaderPreset::Lit, Color{1, 1, 1, 1});
};

TEST_F(FadeTest, AnOpaqueMaterialFadingOutDrawsBlendedAfterTheOpaqueOnes) {
    add({0, 0, 10});
    auto* fading = add({0, 0, 12});
    add({1, 0, 10});
    // material() gives this renderer its own copy to tint; the other two go on drawing with lit at
    // alpha 1, which leaves them as one batch of two instances.
    fading->material().setColor(Color{1, 1, 1, 0.5f});
    const DrawList list = build();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_FALSE(list.batches[0].blended());
    EXPECT_EQ(list.batches[0].instances.size(), 2u);
    EXPECT_TRUE(list.batches[1].blended());
    EXPECT_TRUE(list.batches[1].fade);
    EXPECT_FLOAT_EQ(list.batches[1].instances[0].color.a, 0.5f);

    fading->material().setColor(Color{1, 1, 1, 1});
    EXPECT_EQ(build().batches.size(), 1u) << "back to opaque, it batches again";
}

TEST(SkinnedMeshRenderer, WeightsBendTheMeshAndZeroKeepsTheSharedOne) {
    Engine engine;
    const auto tpl = Template::fromJson(R"({"name": "Body", "components": [{"type": "SkinnedMeshRenderer",
        "mesh": "Cube", "blendShapes": [{"name": "Squash", "scale": [1.5, 0.5, 1.5]}, {"name": "Lift", "offset": [0, 1, 0]}]}]})",
                                        "Body.prefab");
    ASSERT_NE(tpl, nullptr);
    auto* r = tpl->instantiate()->getComponent<SkinnedMeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->blendShapeCount(), 2);
    const std::shared_ptr<Mesh> shared = r->sharedMesh();
    EXPECT_EQ(r->mesh(), shared);
    const float top = shared->bounds().max.y;

    struct Case {
        float squash, lift;
        float expectTop;
    };
    // A weight moves the scale from 1 towards the shape's own: at 50, Squash leaves 1 + 0.5 * (0.5
    // - 1) = 0.75 of the height. With both at 100 the lift is added to the squashed height, top *
    // 0.5 + 1, and is not halved with it.
    const Case cases[] = {
        {100, 0, top * 0.5f}, {50, 0, top * 0.75f}, {0, 100, top + 1}, {100, 100, top * 0.5f + 1},
        {250, 0, top * 0.5f}, // clamped to 100
        {-20, 0, top},        // clamped to 0
    };
    for (const auto& c : cases) {
        r->setBlendShapeWeight(0, c.squash);
        r->setBlendShapeWeight(1, c.lift);
        EXPECT_NEAR(r->mesh()->bounds().max.y, c.expectTop, 1e-4f) << c.squash << " " << c.lift;
    }
    // The last row passed -20, so the getter returns the clamped weight and not the argument.
    EXPECT_FLOAT_EQ(r->getBlendShapeWeight(0), 0.f);
    r->setBlendShapeWeight(1, 0);
    EXPECT_EQ(r->mesh(), shared) << "all weights at 0 draw the shared mesh, so it batches";
    EXPECT_NEAR(shared->bounds().max.y, top, 1e-6f) << "the shared mesh never bends";
    r->setBlendShapeWeight(7, 50); // no such shape
    EXPECT_EQ(r->mesh(), shared);
}

} // namespace
