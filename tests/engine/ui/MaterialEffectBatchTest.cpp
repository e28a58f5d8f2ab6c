// What a graphic's material does once batched: the highlight's values ride on the command and
// split batches, "_Color" x "_Bright" tints the vertices, "_MainTex_ST" moves the uvs, and a
// change to the material shows in the next frame without the graphic rebuilding its mesh.
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <limits>

#include "engine/render/Material.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"

using namespace vr;
using namespace vr::test;

namespace {

class MaterialEffectBatchTest : public UiFixture {
protected:
    std::vector<UiDrawCommand> build() {
        std::vector<UiDrawCommand> commands;
        CanvasBatcher::build(*canvas, {540, 960}, commands);
        return commands;
    }
    Image* image(std::shared_ptr<Material> material, Color colour = {1, 1, 1, 1}) {
        Image* i = makeImage(root(), "Image", {0, 0}, {200, 100});
        i->setColor(colour);
        i->setMaterial(std::move(material));
        return i;
    }
    static std::shared_ptr<Material> highlight(float centerOffset) {
        auto m = std::make_shared<Material>(ShaderPreset::UiHighlight);
        m->setFloat("_CenterOffset", centerOffset);
        return m;
    }
    // The one command a lone image makes.
    UiDrawCommand only() {
        auto commands = build();
        EXPECT_EQ(commands.size(), 1u);
        return commands.empty() ? UiDrawCommand{} : commands.front();
    }
};

TEST_F(MaterialEffectBatchTest, HighlightValuesRideOnTheCommandAndSplitBatches) {
    const auto plainUi = std::make_shared<Material>(ShaderPreset::UiDefault);
    auto tinted = std::make_shared<Material>(ShaderPreset::UiDefault);
    tinted->setFloat("_Bright", 2);
    tinted->setVector("_MainTex_ST", {0.5f, 0.5f, 0.5f, 0});
    auto wide = highlight(0.3f);
    wide->setFloat("_Range", 0.5f);
    struct Case {
        const char* what;
        std::shared_ptr<Material> first, second;
        size_t commands;
    } cases[] = {
        {"no materials", nullptr, nullptr, 1},
        {"plain image beside a UI/Default image", nullptr, plainUi, 1},
        {"brightness and uv changes are in the vertices", nullptr, tinted, 1},
        {"plain image beside a highlight", nullptr, highlight(0.3f), 2},
        {"two highlights at one place", highlight(0.3f), highlight(0.3f), 1},
        {"two highlights at two places", highlight(0.3f), highlight(-0.2f), 2},
        {"two highlights of two widths", highlight(0.3f), wide, 2},
    };
    for (const Case& c : cases) {
        Image* a = image(c.first);
        Image* b = image(c.second);
        EXPECT_EQ(build().size(), c.commands) << c.what;
        a->gameObject()->destroyNow();
        b->gameObject()->destroyNow();
    }

    auto swept = highlight(0.25f);
    swept->setFloat("_Angle", 30);
    swept->setFloat("_Soft", 0.05f);
    image(swept);
    const UiDrawCommand c = only();
    EXPECT_EQ(c.effect.shader, UiShader::Highlight);
    EXPECT_FLOAT_EQ(c.effect.angle, 30);
    EXPECT_FLOAT_EQ(c.effect.range, 0.2f);
    EXPECT_FLOAT_EQ(c.effect.soft, 0.05f);
    EXPECT_FLOAT_EQ(c.effect.centerOffset, 0.25f);
}

TEST_F(MaterialEffectBatchTest, TheBandSpansTheGraphicsBoxOnScreenWhateverItsUvs) {
    // A sliced or atlas sprite's uvs cover only parts of 0..1, so the band is laid across the
    // graphic's box on screen: 200 x 100 canvas units at (100, -50) are 100 x 50 pixels here.
    auto m = highlight(0.f);
    m->setVector("_MainTex_ST", {0.25f, 0.25f, 0.5f, 0.5f});
    Image* i = image(m);
    i->rectTransform()->setAnchoredPosition({100, -50});
    const auto corners = i->rectTransform()->worldCorners();
    const UiDrawCommand c = only();
    EXPECT_NEAR(c.effect.screenRect.x, corners[0].x, 0.01f);
    EXPECT_NEAR(c.effect.screenRect.y, corners[0].y, 0.01f);
    EXPECT_NEAR(c.effect.screenRect.z, 100.f, 0.01f);
    EXPECT_NEAR(c.effect.screenRect.w, 50.f, 0.01f);
    EXPECT_NEAR(c.effect.screenRect.x, 270.f, 0.01f); // the screen's centre + 50 px, less half the width
    Image* other = image(highlight(0.f));
    other->rectTransform()->setAnchoredPosition({-300, 200});
    EXPECT_EQ(build().size(), 2u) << "one band per box";
}

TEST_F(MaterialEffectBatchTest, MaterialTintsColoursAndMovesUvs) {
    auto m = std::make_shared<Material>(ShaderPreset::UiDefault);
    m->setColor({0.5f, 1, 1, 0.5f});
    m->setFloat("_Bright", 1.5f);
    m->setVector("_MainTex_ST", {0.25f, 0.5f, 0.75f, 0.5f}); // the top-right cell of a 4 x 2 sheet
    Image* i = image(m, {0.4f, 0.6f, 0.2f, 0.8f});
    i->gameObject()->addComponent<CanvasGroup>()->setAlpha(0.5f);
    const UiDrawCommand c = only();
    ASSERT_FALSE(c.triangles.empty());
    Vector2 uvMin(1e9f), uvMax(-1e9f);
    for (const UiVertex& v : c.triangles) {
        // Brightness lifts rgb only; the group's alpha still multiplies in.
        EXPECT_FLOAT_EQ(v.color.r, 0.4f * 0.5f * 1.5f);
        EXPECT_FLOAT_EQ(v.color.g, 0.6f * 1.5f);
        EXPECT_FLOAT_EQ(v.color.b, 0.2f * 1.5f);
        EXPECT_FLOAT_EQ(v.color.a, 0.8f * 0.5f * 0.5f);
        uvMin = glm::min(uvMin, v.uv);
        uvMax = glm::max(uvMax, v.uv);
    }
    EXPECT_EQ(uvMin, Vector2(0.75f, 0.5f));
    EXPECT_EQ(uvMax, Vector2(1.f, 1.f));
}

TEST_F(MaterialEffectBatchTest, MaterialChangesShowInTheNextFrame) {
    auto m = std::make_shared<Material>(ShaderPreset::UiHighlight);
    image(m);
    EXPECT_FLOAT_EQ(only().triangles.front().color.r, 1.f);
    m->setFloat("_Bright", 2);
    m->setFloat("_CenterOffset", 0.5f);
    m->setColor({1, 0.5f, 1, 1});
    const UiDrawCommand c = only();
    EXPECT_FLOAT_EQ(c.triangles.front().color.r, 2.f);
    EXPECT_FLOAT_EQ(c.triangles.front().color.g, 1.f);
    EXPECT_FLOAT_EQ(c.effect.centerOffset, 0.5f);
    // Back to a plain look: the default shader, and its values are the defaults again.
    m->setPreset(ShaderPreset::UiDefault);
    EXPECT_EQ(only().effect, UiEffect{});
}

TEST_F(MaterialEffectBatchTest, ValuesOfNoUseReadAsDefaults) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    auto m = std::make_shared<Material>(ShaderPreset::UiHighlight);
    m->setFloat("_Bright", nan);
    m->setVector("_MainTex_ST", {inf, 1, 0, 0});
    m->setFloat("_Range", -1);
    m->setFloat("_Angle", inf);
    m->setFloat("_CenterOffset", nan);
    image(m);
    const UiDrawCommand c = only();
    EXPECT_EQ(c.triangles.front().color, (Color{1, 1, 1, 1}));
    for (const UiVertex& v : c.triangles)
        EXPECT_TRUE(v.uv.x == 0.f || v.uv.x == 1.f);
    EXPECT_FLOAT_EQ(c.effect.range, 0.f);
    EXPECT_FLOAT_EQ(c.effect.angle, UiEffect{}.angle);
    EXPECT_FLOAT_EQ(c.effect.centerOffset, UiEffect{}.centerOffset);

    m->setFloat("_Bright", -3); // no negative light
    EXPECT_EQ(only().triangles.front().color, (Color{0, 0, 0, 1}));
}

} // namespace
