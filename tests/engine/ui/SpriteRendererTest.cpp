/*
 * Checks SpriteRenderer from both ends: its own answers (size, bounds, mesh, matrix) and the draw
 * list the renderer builds from it for the camera. Tests create objects through make() or a
 * template and read the results with no engine frame run in between, so setters must take effect
 * by the next read. The quad's corners lie 0.5 either side of its centre, and the sprite's size
 * comes in through the draw matrix, which lets sprites of different sizes use the same kind of
 * quad.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpriteRenderer.h"

using namespace vr;

namespace {

// A headless engine with a camera at z = -10 looking along +z, and a 64x32 texture whose
// sprites cover its left or right half.
class SpriteRendererTest : public ::testing::Test {
protected:
    SpriteRendererTest() {
        if (const char* root = std::getenv("VITALRUN_ASSETS")) AssetDatabase::instance().setRoot(root);
        else AssetDatabase::instance().setRoot(VR_TEST_ASSETS);
        SceneObject* eye = SceneObject::create("Camera");
        eye->transform().setPosition({0, 0, -10});
        camera = eye->addComponent<Camera>();
        texture = std::make_shared<Texture>(64, 32, Color{1, 1, 1, 1});
        whole = Sprite::create(texture);
        // The rect is in texture pixels as x, y, width, height: it starts at column 32 and takes
        // 32 of the 64 columns and all 32 rows.
        rightHalf = Sprite::create(texture, {32, 0, 32, 32});
    }

    SpriteRenderer* make(const std::string& name, std::shared_ptr<Sprite> sprite, Vector3 at = Vector3(0.f)) {
        SceneObject* o = SceneObject::create(name);
        o->transform().setPosition(at);
        auto* r = o->addComponent<SpriteRenderer>();
        r->setSprite(std::move(sprite));
        return r;
    }
    DrawList drawList() const { return Renderer::current().buildDrawList(*camera); }

    // The uv at a quad corner (-0.5 or 0.5 on each axis), on its front face.
    static Vector2 uvAt(const Mesh& mesh, float x, float y) {
        // The two faces share corner positions, so the normal's sign tells them apart. Exact
        // comparison works because 0.5 has an exact float value.
        for (const MeshVertex& v : mesh.vertices)
            if (v.position.x == x && v.position.y == y && v.normal.z < 0) return v.uv;
        // This records a failure without stopping the test, and the returned -1 lies outside the 0
        // to 1 uvs expected, so the caller's check fails too.
        ADD_FAILURE() << "no corner at " << x << ", " << y;
        return Vector2(-1.f);
    }

    // Declared first, so it is destroyed last, after the texture and sprites below have dropped
    // their references.
    Engine engine;
    Camera* camera = nullptr;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Sprite> whole, rightHalf;
};

TEST_F(SpriteRendererTest, SizeComesFromPixelsPerUnitUnlessGiven) {
    struct Case {
        float pixelsPerUnit;
        Vector2 explicitSize;
        Vector2 drawn;
    };
    // Without a size the texture's pixels are divided by pixels per unit: 64 / 100 = 0.64 wide and
    // 32 / 100 = 0.32 high.
    const Case cases[] = {
        {100, {0, 0}, {0.64f, 0.32f}},
        {32, {0, 0}, {2.f, 1.f}},
        {32, {3, 1.5f}, {3.f, 1.5f}},
        {32, {3, 0}, {2.f, 1.f}}, // half given is not given
    };
    for (const Case& c : cases) {
        whole->pixelsPerUnit = c.pixelsPerUnit;
        SpriteRenderer* r = make("Sprite", whole);
        r->setSize(c.explicitSize);
        EXPECT_NEAR(r->drawSize().x, c.drawn.x, 1e-5f) << c.pixelsPerUnit;
        EXPECT_NEAR(r->drawSize().y, c.drawn.y, 1e-5f) << c.pixelsPerUnit;
    }
}

TEST_F(SpriteRendererTest, BoundsFollowTheObjectAndTheSize) {
    whole->pixelsPerUnit = 32; // 2 x 1 units
    SpriteRenderer* r = make("Sprite", whole, {1, 2, 3});
    r->transform().setLocalScale({2, 3, 1});
    // The 2 x 1 quad scaled by (2, 3) is 4 x 3 in the world and stays centred on the object; being
    // flat, it has no depth.
    const Bounds b = r->worldBounds();
    EXPECT_NEAR(b.center().x, 1.f, 1e-5f);
    EXPECT_NEAR(b.center().y, 2.f, 1e-5f);
    EXPECT_NEAR(b.center().z, 3.f, 1e-5f);
    EXPECT_NEAR(b.size().x, 4.f, 1e-5f);
    EXPECT_NEAR(b.size().y, 3.f, 1e-5f);
    EXPECT_NEAR(b.size().z, 0.f, 1e-5f);
    // Turned a quarter about y, the quad's width lies along z.
    r->transform().setRotation(glm::angleAxis(math::kPi * 0.5f, Vector3(0, 1, 0)));
    EXPECT_NEAR(r->worldBounds().size().x, 0.f, 1e-4f);
    EXPECT_NEAR(r->worldBounds().size().z, 4.f, 1e-4f);
}

TEST_F(SpriteRendererTest, FlipsMirrorTheSpritesRectInTheUvs) {
    struct Case {
        bool flipX, flipY;
        Vector2 bottomLeft, topRight;
    };
    // The right half of the texture: u from 0.5 to 1, v from 0 to 1.
    const Case cases[] = {
        {false, false, {0.5f, 0.f}, {1.f, 1.f}},
        {true, false, {1.f, 0.f}, {0.5f, 1.f}},
        {false, true, {0.5f, 1.f}, {1.f, 0.f}},
        {true, true, {1.f, 1.f}, {0.5f, 0.f}},
    };
    SpriteRenderer* r = make("Sprite", rightHalf);
    for (const Case& c : cases) {
        r->setFlipX(c.flipX);
        r->setFlipY(c.flipY);
        // The mesh is fetched again after the flips are set, as they change its uvs. The four
        // triangles counted below are two for each face.
        ASSERT_TRUE(r->mesh());
        const Mesh& m = *r->mesh();
        EXPECT_EQ(uvAt(m, -0.5f, -0.5f), c.bottomLeft) << c.flipX << c.flipY;
        EXPECT_EQ(uvAt(m, 0.5f, 0.5f), c.topRight) << c.flipX << c.flipY;
        // Both faces show the same picture, so a sprite seen from behind is not lost.
        EXPECT_EQ(m.triangleCount(), 4u);
    }
    // Moving the sprite's rect remakes the quad.
    r->setFlipX(false);
    r->setFlipY(false);
    rightHalf->rect = {0, 0, 32, 32};
    // Setting the same sprite again after writing its rect must give the new uvs. The left half
    // ends at 32 / 64, hence u = 0.5 at the right corner.
    r->setSprite(rightHalf);
    EXPECT_EQ(uvAt(*r->mesh(), 0.5f, 0.5f), Vector2(0.5f, 1.f));
}

TEST_F(SpriteRendererTest, SpritesOfOneTextureDrawInstancedWithTheirOwnColours) {
    SpriteRenderer* a = make("A", whole, {-1, 0, 0});
    SpriteRenderer* b = make("B", whole, {1, 0, 0});
    SpriteRenderer* c = make("C", whole, {0, 1, 0});
    a->setColor(Color::fromHex(0xFF5A5F));
    b->setColor(Color::fromHex(0x3DDC84, 0.5f));
    EXPECT_EQ(a->mesh(), b->mesh()) << "one shared quad";
    EXPECT_NE(a->sharedMaterial(), b->sharedMaterial()) << "each has its own colour";

    const DrawList list = drawList();
    // Materials that differ only in colour must still join one batch: the colour travels with each
    // instance, while texture, preset and blend mode come from the batch's material.
    ASSERT_EQ(list.batches.size(), 1u);
    const DrawBatch& batch = list.batches[0];
    EXPECT_EQ(batch.instances.size(), 3u);
    EXPECT_EQ(batch.queue, RenderQueue::kTransparent);
    EXPECT_EQ(batch.material->mainTexture(), texture);
    EXPECT_EQ(batch.material->preset(), ShaderPreset::Unlit);
    EXPECT_EQ(batch.material->blendMode(), BlendMode::Alpha);
    std::vector<Color> colours;
    for (const DrawInstance& i : batch.instances) colours.push_back(i.color);
    for (const Color& want : {a->color(), b->color(), c->color()})
        EXPECT_NE(std::find(colours.begin(), colours.end(), want), colours.end());
    EXPECT_TRUE(list.shadowCasters.empty());
}

TEST_F(SpriteRendererTest, SortingOrderDrawsAboveWhateverIsNearer) {
    SpriteRenderer* near = make("Near", whole, {0, 0, -5});
    SpriteRenderer* far = make("Far", whole, {0, 0, 5});
    // Reads z out of each model matrix in draw order; glm stores columns first, so [3][2] is the z
    // of the translation.
    auto order = [&] {
        std::vector<float> z;
        for (const DrawBatch& b : drawList().batches)
            for (const DrawInstance& i : b.instances) z.push_back(i.model[3][2]);
        return z;
    };
    // The camera is at z = -10, so z = 5 is 15 units away and z = -5 only 5; with equal sorting
    // orders the farther one goes first.
    EXPECT_EQ(order(), (std::vector<float>{5, -5})) << "back to front";
    // Order 1 puts the far sprite in a later queue than the near one, and the queue outranks
    // distance.
    far->setSortingOrder(1);
    EXPECT_EQ(order(), (std::vector<float>{-5, 5}));
    EXPECT_EQ(near->sharedMaterial()->renderQueue(), RenderQueue::kTransparent);
}

TEST_F(SpriteRendererTest, CulledOutsideTheViewAndSkippedWithoutASprite) {
    // Ten units behind the camera, this is the one object counted as culled; the two below are
    // dropped without being counted, as they have nothing to draw.
    make("Behind", whole, {0, 0, -20});
    make("Empty", nullptr);
    auto blank = Sprite::create(texture);
    blank->rect = {0, 0, 0, 0};
    make("NoArea", blank);
    const DrawList list = drawList();
    EXPECT_EQ(list.instances, 0);
    EXPECT_EQ(list.culled, 1);
}

TEST_F(SpriteRendererTest, BillboardFacesTheCameraAndKeepsItsPlaceAndScale) {
    SpriteRenderer* r = make("Sign", whole, {3, 1, 4});
    r->transform().setLocalScale({2, 2, 2});
    r->setBillboard(true);
    // The camera is tilted about a skewed axis while straight in front of the sign, so a billboard
    // that turned only about y, or that aimed at the camera's position, would not pass.
    camera->transform().setPosition({3, 1, -6});
    camera->transform().setRotation(glm::angleAxis(0.2f, glm::normalize(Vector3(1, 1, 0.5f))));
    const Matrix4 m = r->drawMatrix(camera);
    // The quad's front (-z) points back along the camera's view, its right is the camera's.
    const Vector3 front = glm::normalize(Vector3(m * Vector4(0, 0, -1, 0)));
    const Vector3 right = glm::normalize(Vector3(m * Vector4(1, 0, 0, 0)));
    EXPECT_NEAR(glm::dot(front, -camera->transform().forward()), 1.f, 1e-5f);
    EXPECT_NEAR(glm::dot(right, camera->transform().right()), 1.f, 1e-5f);
    EXPECT_NEAR(glm::length(Vector3(m[3]) - Vector3(3, 1, 4)), 0.f, 1e-5f);
    // The sprite's default pixels per unit make the quad 0.64 wide, and the object's scale doubles
    // that to 1.28.
    EXPECT_NEAR(glm::length(Vector3(m * Vector4(1, 0, 0, 0))), 2.f * 0.64f, 1e-4f);
    // What the renderer draws and the bounds are the same matrix (this is the main camera).
    EXPECT_EQ(r->worldBounds().min, r->mesh()->bounds().transformed(m).min);
    EXPECT_EQ(r->worldBounds().max, r->mesh()->bounds().transformed(m).max);
    const DrawList list = drawList();
    ASSERT_EQ(list.instances, 1);
    EXPECT_EQ(list.batches[0].instances[0].model, m);
    // Not a billboard: the object's own turn.
    r->setBillboard(false);
    EXPECT_NEAR(glm::dot(glm::normalize(Vector3(r->drawMatrix(camera) * Vector4(0, 0, -1, 0))), Vector3(0, 0, -1)), 1.f,
                1e-5f);
}

TEST_F(SpriteRendererTest, TemplatesBuildItOverTheirMaterial) {
    const std::string json = R"({
      "name": "Coin",
      "components": [{"type": "SpriteRenderer", "sprite": "UI/Shape/Circle", "color": "#FFC93C",
                      "flipX": true, "size": [1.5, 1.5], "sortingOrder": 2, "billboard": true,
                      "material": {"preset": "Unlit", "_Glow": 0.5}}]})";
    auto prefab = Template::fromJson(json, "coin.prefab");
    ASSERT_TRUE(prefab);
    auto* r = prefab->instantiate()->getComponent<SpriteRenderer>();
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->sprite());
    EXPECT_EQ(r->color(), Color::fromHex(0xFFC93C));
    EXPECT_TRUE(r->flipX());
    EXPECT_TRUE(r->billboard());
    EXPECT_EQ(r->drawSize(), Vector2(1.5f));
    ASSERT_TRUE(r->mesh());
    // flipX puts the sprite's right edge, u = 1, at the left corner.
    EXPECT_EQ(uvAt(*r->mesh(), -0.5f, -0.5f).x, 1.f);
    const Material& m = *r->sharedMaterial();
    EXPECT_EQ(m.mainTexture(), r->sprite()->texture);
    EXPECT_EQ(m.color(), Color::fromHex(0xFFC93C));
    // The sorting order is added to the base queue, so 2 here means two queues later.
    EXPECT_EQ(m.renderQueue(), RenderQueue::kTransparent + 2);
    EXPECT_EQ(m.getFloat("_Glow"), 0.5f) << "the template's material is the base";
    // A copy gets its own material, so recolouring it leaves the first alone.
    auto* copy = r->gameObject()->instantiate()->getComponent<SpriteRenderer>();
    copy->setColor(Color::fromHex(0xFF5A5F));
    EXPECT_EQ(r->sharedMaterial()->color(), Color::fromHex(0xFFC93C));
    EXPECT_EQ(copy->mesh(), r->mesh());
}

} // namespace
