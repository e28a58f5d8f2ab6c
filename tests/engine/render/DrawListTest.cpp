/*
 * Checks how the renderer turns a scene and a camera into a DrawList: renderers are culled, sorted
 * and grouped into instanced batches, and shadow casters are gathered apart. The fixture fills a
 * headless engine with boxes and spheres, and build() returns the list for its camera without
 * drawing. Later cases cover the frame itself, the scene walk that finds cameras and the light,
 * and the order in which cameras draw.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace vr;

namespace {

class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        camera = SceneObject::create("Camera")->addComponent<Camera>();
        // Set here so that the farthest object in these cases, at z = 50, stays in range whatever
        // the default is.
        camera->farClipPlane = 200;
    }
    MeshRenderer* add(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m, Vector3 at) {
        auto* r = SceneObject::create("R")->addComponent<MeshRenderer>();
        r->transform().setPosition(at);
        r->setMesh(mesh);
        r->setSharedMaterial(m);
        return r;
    }
    DrawList build() { return Renderer::current().buildDrawList(*camera); }

    // Declared first because objects can be created once an engine exists: members are initialised
    // in this order, and the constructor body then adds the camera to its scene.
    Engine engine;
    Camera* camera;
    std::shared_ptr<Mesh> box = Primitives::box(), sphere = Primitives::sphere();
    std::shared_ptr<Material> lit = Material::create(ShaderPreset::Lit, Color::fromHex(0xF7F3EA));
};

TEST_F(DrawListTest, EqualMeshAndMaterialDrawAsOneInstancedBatchWithTheirOwnColours) {
    for (int i = 0; i < 100; ++i) {
        // Ten columns from x = -2.5 to 2 and ten rows from z = 10 to 19, so the whole grid is in
        // view. Index 99 lands at x = 2, z = 19.
        auto* r = add(box, lit, {float(i % 10) * 0.5f - 2.5f, 0, 10 + float(i / 10)});
        if (i % 2) r->material().setColor(Color::fromHex(0xFF5A5F)); // own copies still batch
    }
    const DrawList list = build();
    ASSERT_EQ(list.batches.size(), 1u);
    ASSERT_EQ(list.batches[0].instances.size(), 100u);
    EXPECT_EQ(list.instances, 100);
    // Instances keep the order in which the renderers were added, so index 0 has the shared colour
    // and index 1 the first overridden one.
    EXPECT_EQ(list.batches[0].instances[0].color, Color::fromHex(0xF7F3EA));
    EXPECT_EQ(list.batches[0].instances[1].color, Color::fromHex(0xFF5A5F));
}

TEST_F(DrawListTest, DifferentMeshesMaterialsOrShadowSettingsSplitBatches) {
    add(box, lit, {0, 0, 10});
    add(sphere, lit, {1, 0, 10});
    add(box, Material::create(ShaderPreset::Unlit, Color{}), {2, 0, 10});
    add(box, lit, {3, 0, 10})->receiveShadows = false;
    add(box, lit, {-1, 0, 10});
    // The first and last boxes share a batch although others were added between them. The sphere,
    // the unlit box and the box that receives no shadows take one each.
    EXPECT_EQ(build().batches.size(), 4u);
}

TEST_F(DrawListTest, CullsByFrustumLayerEnabledAndActive) {
    add(box, lit, {0, 0, 10});
    add(box, lit, {0, 0, -10});                    // behind
    add(box, lit, {0, 0, 10})->setEnabled(false);  // not drawn, not counted
    add(box, lit, {0, 0, 10})->gameObject()->setActive(false);
    auto* ui = add(box, lit, {0, 0, 12});
    ui->gameObject()->setLayer(Layers::nameToLayer("UI"));
    DrawList list = build();
    // The plain box and the UI box are drawn. The box behind the camera is the one counted as
    // culled, since disabled and inactive renderers are left out of both numbers.
    EXPECT_EQ(list.instances, 2);
    EXPECT_EQ(list.culled, 1);
    // Clearing the UI bit moves that box from drawn to culled, which makes 1 and 2.
    camera->cullingMask = Layers::kEverything & ~Layers::mask("UI");
    list = build();
    EXPECT_EQ(list.instances, 1);
    EXPECT_EQ(list.culled, 2);
}

TEST_F(DrawListTest, TransparentDrawsAfterOpaqueFarthestFirstMergingOnlyNeighbours) {
    auto glass = Material::create(ShaderPreset::Transparent, Color{1, 1, 1, 0.5f});
    add(box, glass, {0, 0, 5});
    add(sphere, glass, {0, 0, 30});
    add(box, lit, {0, 0, 50});
    add(box, glass, {0, 0, 15});
    add(sphere, glass, {0, 0, 20});
    // Back to front: sphere 30, sphere 20, box 15, box 5 -> two batches, order kept inside.
    const DrawList list = build();
    ASSERT_EQ(list.batches.size(), 3u);
    // The opaque box comes first even though it is the farthest object of the five. Distance sorts
    // the transparent ones among themselves.
    EXPECT_EQ(list.batches[0].material, lit.get());
    // glm matrices are column-major, so model[3] is the translation column and [2] its z.
    auto z = [&](size_t batch, size_t i) { return list.batches[batch].instances[i].model[3][2]; };
    EXPECT_EQ(list.batches[1].mesh, sphere.get());
    EXPECT_FLOAT_EQ(z(1, 0), 30);
    EXPECT_FLOAT_EQ(z(1, 1), 20);
    EXPECT_FLOAT_EQ(z(2, 0), 15);
    EXPECT_FLOAT_EQ(z(2, 1), 5);
}

TEST_F(DrawListTest, ShadowCastersComeFromTheLightAndSkipTransparentAndNonCasters) {
    auto* sun = SceneObject::create("Sun")->addComponent<Light>();
    sun->transform().setEulerAngles({50, 0, 0});
    add(box, lit, {0, 0, 10});
    // Still drawn in the main pass, but kept out of the shadow pass.
    add(box, lit, {1, 0, 10})->castShadows = false;
    add(box, Material::create(ShaderPreset::Transparent, Color{}), {2, 0, 10});
    DrawList list = build();
    EXPECT_TRUE(list.shadows);
    ASSERT_EQ(list.shadowCasters.size(), 1u);
    EXPECT_EQ(list.shadowCasters[0].instances.size(), 1u);
    // Without a light that casts shadows the caster list must be empty too, not just the flag off.
    sun->shadows = false;
    list = build();
    EXPECT_FALSE(list.shadows);
    EXPECT_TRUE(list.shadowCasters.empty());
}

TEST_F(DrawListTest, HeadlessFramesDrawNothingAndDropUiSubmissions) {
    add(box, lit, {0, 0, 10});
    UiDrawCommand c;
    c.addQuad({0, 0}, {10, 10}, {0, 0}, {1, 1}, Color{});
    Renderer::current().submitUi(c);
    EXPECT_EQ(Renderer::current().pendingUi().size(), 1u);
    // The null backend draws nothing, but the frame must still empty the UI queue, or headless
    // runs would pile up commands frame after frame.
    engine.frame();
    EXPECT_TRUE(Renderer::current().pendingUi().empty());
    EXPECT_EQ(Renderer::current().stats().drawCalls, 0);
    EXPECT_STREQ(Renderer::current().backendName(), "null");
}

TEST_F(DrawListTest, OneWalkFindsTheCamerasAndTheLightTheSceneLookupsFind) {
    auto* late = SceneObject::create("Late")->addComponent<Camera>();
    late->depth = 3;
    auto* early = SceneObject::create("Early")->addComponent<Camera>();
    early->depth = -2;
    SceneObject::create("Off")->addComponent<Camera>()->setEnabled(false);
    // Both components are enabled here. It is the inactive object that must hide them from the
    // walk, whereas Off and Dark are disabled components on active objects.
    auto* hidden = SceneObject::create("Hidden");
    hidden->addComponent<Camera>();
    hidden->addComponent<Light>();
    hidden->setActive(false);
    auto* dark = SceneObject::create("Dark")->addComponent<Light>();
    dark->setEnabled(false);
    auto* sun = SceneObject::create("Sun")->addComponent<Light>();
    SceneObject::create("Moon")->addComponent<Light>();
    const DrawListBuilder builder(engine.scene());
    EXPECT_EQ(builder.cameras(), Camera::allCameras());
    // Sorted by depth: -2, the fixture camera's default, then 3. The creation order was camera,
    // late, early, so an unsorted walk would fail here.
    EXPECT_EQ(builder.cameras(), (std::vector<Camera*>{early, camera, late}));
    EXPECT_EQ(builder.light(), Light::main());
    // Sun and Moon are both usable and have the same settings, and the one created first is taken.
    EXPECT_EQ(builder.light(), sun);
}

TEST_F(DrawListTest, EqualMaterialsOfTheirOwnStillShareABatch) {
    auto other = Material::create(ShaderPreset::Lit, Color::fromHex(0x112233)); // equal but for colour
    add(box, lit, {0, 0, 10});
    add(box, other, {1, 0, 10});
    add(box, lit, {2, 0, 10});
    const DrawList list = build();
    ASSERT_EQ(list.batches.size(), 1u);
    ASSERT_EQ(list.batches[0].instances.size(), 3u);
    // The batch is keyed without colour, so the middle box keeps the colour of its own material
    // inside the shared draw.
    EXPECT_EQ(list.batches[0].instances[1].color, Color::fromHex(0x112233));
}

// Which cameras a frame draws, in order: a later camera clearing its whole target hides the
// earlier ones on that target, and only those.
struct CameraSetup {
    // Becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores but no spaces.
    const char* what;
    CameraClear laterClear;
    ViewportRect laterRect;
    bool laterOffScreen;
    bool earlierDrawn;
};

// DrawListTest already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class DrawOrder : public DrawListTest, public ::testing::WithParamInterface<CameraSetup> {};

TEST_P(DrawOrder, LeavesOutOnlyCamerasWhoseTargetALaterOneClearsWhole) {
    const CameraSetup& setup = GetParam();
    auto* later = SceneObject::create("Later")->addComponent<Camera>();
    later->depth = 1;
    later->clearFlags = setup.laterClear;
    later->rect = setup.laterRect;
    if (setup.laterOffScreen) later->targetTexture = std::make_shared<RenderTexture>(64, 64);
    const std::vector<Camera*> drawn = Renderer::drawOrder(Camera::allCameras());
    // A camera that renders to a texture goes before the screen cameras, even with the higher
    // depth. That is why the off-screen case expects the two swapped.
    const std::vector<Camera*> expected =
        setup.laterOffScreen ? std::vector<Camera*>{later, camera}
        : setup.earlierDrawn ? std::vector<Camera*>{camera, later}
                             : std::vector<Camera*>{later};
    EXPECT_EQ(drawn, expected);
}

// solidHalf clears the left half, and solidOffset starts a tenth of the way up, so in both the
// earlier camera still shows in the rest. Only a solid clear over the full rect of the same target
// drops it.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawOrder,
    ::testing::Values(CameraSetup{"solidWhole", CameraClear::SolidColor, {}, false, false},
                      CameraSetup{"depthOnly", CameraClear::DepthOnly, {}, false, true},
                      CameraSetup{"nothing", CameraClear::Nothing, {}, false, true},
                      CameraSetup{"solidHalf", CameraClear::SolidColor, {0, 0, 0.5f, 1}, false, true},
                      CameraSetup{"solidOffset", CameraClear::SolidColor, {0, 0.1f, 1, 1}, false, true},
                      CameraSetup{"otherTarget", CameraClear::SolidColor, {}, true, true}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
