/*
 * Checks materials at three levels: the named properties a preset declares and a material stores,
 * the copy-on-write sharing between renderers, and reading and writing as JSON. Batching ties them
 * together, because two materials can share a draw when they differ in nothing but colour. A
 * renderer starts on a shared material and gets its own copy at the first call to material(),
 * while sharedMaterial() hands out whichever one it uses now.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "tests/support/LogCapture.h"

using namespace vr;

namespace {

TEST(MaterialProperties, PresetsDeclareTheirProperties) {
    // Pairs a preset with a property name and says whether the preset declares it. The false rows
    // matter as much as the true ones, since a lookup that accepted every name would pass the
    // rest.
    struct Case {
        ShaderPreset preset;
        const char* name;
        bool declared;
    } cases[] = {
        {ShaderPreset::Lit, "_Color", true},          {ShaderPreset::Lit, "_EmissionColor", true},
        {ShaderPreset::Lit, "_RimPower", true},       {ShaderPreset::Unlit, "_Color", true},
        {ShaderPreset::Unlit, "_EmissionColor", false}, {ShaderPreset::Transparent, "_MainTex", true},
        {ShaderPreset::Particle, "_RimColor", false}, {ShaderPreset::Lit, "_TintColor", false},
        {ShaderPreset::Unlit, "_MainTex_ST", true},   {ShaderPreset::Particle, "_MainTex_ST", false},
        {ShaderPreset::UiDefault, "_Bright", true},   {ShaderPreset::UiDefault, "_Angle", false},
        {ShaderPreset::UiHighlight, "_CenterOffset", true}, {ShaderPreset::UiHighlight, "_MainTex_ST", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Material(c.preset).hasProperty(c.name), c.declared) << c.name;
}

TEST(MaterialProperties, ValuesReadBackAndUnknownNamesReadAsDefaults) {
    Material m;
    m.setColor("_Color", Color::fromHex(0xFF8A5B));
    m.setFloat("_RimPower", 2.5f);
    // No preset declares this name. The value is stored all the same, so a material can carry
    // extra values, while hasProperty() goes on answering for the preset.
    m.setVector("_Offset", {1, 2, 3, 4});
    EXPECT_EQ(m.color(), Color::fromHex(0xFF8A5B));
    EXPECT_FLOAT_EQ(m.getFloat("_RimPower"), 2.5f);
    EXPECT_EQ(m.getVector("_Offset"), Vector4(1, 2, 3, 4));
    // Kept, but the preset still does not declare it.
    EXPECT_FALSE(m.hasProperty("_Offset"));
    // An unknown colour reads as zero in all four channels, alpha included, not as opaque black.
    EXPECT_EQ(m.getColor("_Nothing"), (Color{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(m.getFloat("_Nothing"), 0.f);
    EXPECT_EQ(m.getTexture("_MainTex"), nullptr);
    // A value of another kind under the same name is not read as this kind.
    EXPECT_FLOAT_EQ(m.getFloat("_Color"), 0.f);
}

TEST(MaterialProperties, TransparencyFollowsThePresetAndTheQueue) {
    EXPECT_FALSE(Material(ShaderPreset::Lit).transparent());
    EXPECT_TRUE(Material(ShaderPreset::Transparent).transparent());
    EXPECT_EQ(Material(ShaderPreset::Transparent).blendMode(), BlendMode::Alpha);
    Material m;
    // The queue by itself is enough: no blend mode or preset was changed here.
    m.setRenderQueue(RenderQueue::kTransparent + 10);
    EXPECT_TRUE(m.transparent());
}

TEST(MaterialProperties, BatchKeyIgnoresColourButNothingElse) {
    auto a = Material::create(ShaderPreset::Lit, Color::fromHex(0xFF0000));
    auto b = Material::create(ShaderPreset::Lit, Color::fromHex(0x00FF00));
    EXPECT_EQ(a->batchKey(), b->batchKey());
    EXPECT_TRUE(a->batchesWith(*b));
    // Until this line the two differ in colour alone. One changed float must alter both the key
    // and the full comparison.
    b->setFloat("_RimPower", 7);
    EXPECT_NE(a->batchKey(), b->batchKey());
    EXPECT_FALSE(a->batchesWith(*b));
    // Cloned from a, not b, so that the texture is the one difference between the pair.
    auto c = a->clone();
    c->setTexture("_MainTex", std::make_shared<Texture>(2, 2));
    EXPECT_FALSE(a->batchesWith(*c));
    EXPECT_FALSE(a->batchesWith(Material(ShaderPreset::Unlit)));
}

class RendererMaterials : public ::testing::Test {
protected:
    MeshRenderer* makeRenderer(const std::shared_ptr<Material>& m) {
        auto* r = SceneObject::create("R")->addComponent<MeshRenderer>();
        r->setMesh(Primitives::box());
        r->setSharedMaterial(m);
        return r;
    }
    // Must come before anything that creates scene objects, as each renderer lives in this
    // engine's scene.
    Engine engine;
    std::shared_ptr<Material> shared = Material::create(ShaderPreset::Lit, Color::fromHex(0xF7F3EA));
};

TEST_F(RendererMaterials, WritingTheSharedMaterialChangesEveryUser) {
    MeshRenderer* a = makeRenderer(shared);
    MeshRenderer* b = makeRenderer(shared);
    // sharedMaterial() gives access to the common object itself, so this write makes no copy and b
    // sees it at once.
    a->sharedMaterial()->setColor(Color::fromHex(0x112233));
    EXPECT_EQ(b->sharedMaterial()->color(), Color::fromHex(0x112233));
    EXPECT_FALSE(a->hasInstancedMaterial());
}

TEST_F(RendererMaterials, TheFirstWriteThroughMaterialMakesAnOwnCopy) {
    MeshRenderer* a = makeRenderer(shared);
    MeshRenderer* b = makeRenderer(shared);
    // Bound as a reference on purpose: the addresses are compared below, and a Material held by
    // value would be yet another copy that the renderer never draws with.
    Material& own = a->material();
    own.setColor(Color::fromHex(0xFF5A5F));
    EXPECT_TRUE(a->hasInstancedMaterial());
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(shared->color(), Color::fromHex(0xF7F3EA));
    EXPECT_EQ(b->sharedMaterial()->color(), Color::fromHex(0xF7F3EA));
    // From then on the renderer draws (and reports) its own copy, and keeps it.
    EXPECT_EQ(a->sharedMaterial().get(), &own);
    // A second call must not copy again, or earlier references and colours would be lost.
    EXPECT_EQ(&a->material(), &own);
    EXPECT_TRUE(own.hasProperty("_RimColor")); // the copy keeps the preset
}

TEST_F(RendererMaterials, ClonesShareUntilTheyWriteAndAssigningDropsTheCopy) {
    MeshRenderer* a = makeRenderer(shared);
    a->material().setColor(Color::fromHex(0x3DDC84));
    // The clone starts out using a's private copy as its shared material, so it points to the same
    // object but does not count as having its own.
    auto* copy = a->gameObject()->instantiate()->getComponent<MeshRenderer>();
    EXPECT_EQ(copy->sharedMaterial(), a->sharedMaterial());
    EXPECT_FALSE(copy->hasInstancedMaterial());
    // This splits the two: the clone copies what it was sharing and recolours that, and a stays
    // green.
    copy->material().setColor(Color::fromHex(0xFFD23F));
    EXPECT_EQ(a->sharedMaterial()->color(), Color::fromHex(0x3DDC84));

    // Assigning replaces the private copy with the given material, even though that is the one a
    // began with. Changes made through material() are gone.
    a->setSharedMaterial(shared);
    EXPECT_FALSE(a->hasInstancedMaterial());
    EXPECT_EQ(a->sharedMaterial(), shared);
}

TEST_F(RendererMaterials, MaterialOnARendererWithoutOneIsAWhiteLitMaterial) {
    // With nothing to copy, material() has to create one, so it can return a reference without the
    // caller checking for null.
    MeshRenderer* r = makeRenderer(nullptr);
    EXPECT_EQ(r->material().preset(), ShaderPreset::Lit);
    EXPECT_EQ(r->material().color(), (Color{1, 1, 1, 1}));
}

// Reads template-style JSON without a template around it.
class JsonContext : public FieldReadContext {
public:
    // Gathers messages instead of logging them, so a test can count the values that were rejected.
    void error(const std::string& message) override { errors.push_back(message); }
    // The callback is never called, as these materials refer to no scene objects.
    void resolveObject(const std::string&, std::function<void(Object*)>) override {}
    // Each asset lookup comes back null, so textures cannot be tested through this context.
    std::shared_ptr<Asset> loadAsset(const std::string&, std::type_index) override { return nullptr; }
    std::vector<std::string> errors;
};

TEST(MaterialJson, ReadsDeclaredTypesAndInfersTheRest) {
    JsonContext ctx;
    auto m = Material::fromJson(Json::parse(R"({"preset": "Transparent", "_Color": "#3DDC8480",
        "_RimPower": 2, "_Extra": 0.5, "_Offset": [1, 2, 3, 4], "renderQueue": 3100, "blend": "Additive"})"), ctx);
    ASSERT_TRUE(m);
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_EQ(m->preset(), ShaderPreset::Transparent);
    // The last pair of an eight-digit colour is alpha: 0x80 is 128, so 128 / 255 = 0.502.
    EXPECT_NEAR(m->color().a, 128 / 255.f, 1e-3f);
    EXPECT_FLOAT_EQ(m->getFloat("_RimPower"), 2.f);
    // This name is not declared, so the JSON value decides the kind: a number becomes a float and
    // an array of four a vector.
    EXPECT_FLOAT_EQ(m->getFloat("_Extra"), 0.5f);
    EXPECT_EQ(m->getVector("_Offset"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m->renderQueue(), 3100);
    EXPECT_EQ(m->blendMode(), BlendMode::Additive);
    // Written back and read again, it is the same material.
    auto again = Material::fromJson(m->toJson(), ctx);
    // batchesWith() ignores colour, so the next line has to compare that separately.
    EXPECT_TRUE(again->batchesWith(*m));
    EXPECT_EQ(again->color(), m->color());
}

TEST(MaterialJson, UiShadersGoByTheirNames) {
    JsonContext ctx;
    // The loop takes its element type from the first entry, which therefore spells out std::pair.
    // The second brace list converts to it.
    for (auto [name, preset] : {std::pair{"UI/Default", ShaderPreset::UiDefault},
                                {"UI/Custom/HighlightShader", ShaderPreset::UiHighlight}}) {
        auto m = Material::fromJson(Json{{"preset", name}, {"_MainTex_ST", {0.5, 0.5, 0, 0.5}}}, ctx);
        ASSERT_TRUE(m) << name;
        EXPECT_EQ(m->preset(), preset) << name;
        EXPECT_TRUE(m->transparent()) << name; // UI graphics blend over what is below
        EXPECT_EQ(m->mainTextureST(), Vector4(0.5f, 0.5f, 0, 0.5f)) << name;
        // The written form must carry a preset name that reading accepts, or a saved UI material
        // would come back as another preset.
        EXPECT_EQ(Material::fromJson(m->toJson(), ctx)->preset(), preset) << name;
    }
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_FLOAT_EQ(Material(ShaderPreset::UiHighlight).getFloat("_Angle"), 45);
    EXPECT_FLOAT_EQ(Material(ShaderPreset::UiDefault).getFloat("_Bright"), 1);
    EXPECT_EQ(Material(ShaderPreset::Particle).mainTextureST(), Vector4(1, 1, 0, 0)); // none held: the whole texture
}

TEST(MaterialJson, BadValuesReportAndFallBack) {
    JsonContext ctx;
    auto m = Material::fromJson(Json::parse(R"({"preset": "Shiny", "_Color": 12, "renderQueue": "late"})"), ctx);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->preset(), ShaderPreset::Lit);
    EXPECT_EQ(m->renderQueue(), RenderQueue::kGeometry);
    // One message for each bad value: the unknown preset, the number given as a colour and the
    // text given as a queue. Reading goes on after each, so one mistake does not hide the next or
    // cost the whole material.
    EXPECT_EQ(ctx.errors.size(), 3u);
    // Here there are no fields to fall back on, so the result is null rather than a default
    // material.
    EXPECT_FALSE(Material::fromJson(Json::array(), ctx));
}

} // namespace
