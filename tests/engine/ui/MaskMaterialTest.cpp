// The guide masks: the hole rides on the batch in screen pixels, converted from the canvas
// units the material holds, and bad values read as no hole.
#include "tests/engine/ui/UiFixture.h"

#include <limits>

#include "engine/render/Material.h"
#include "engine/ui/CanvasBatcher.h"

using namespace vr;
using namespace vr::test;

namespace {

class MaskMaterialTest : public UiFixture {
protected:
    UiEffect effectOf(std::shared_ptr<Material> material) {
        Image* dim = makeImage(root(), "Dim", {0, 0}, {1080, 1920});
        dim->setMaterial(std::move(material));
        std::vector<UiDrawCommand> commands;
        CanvasBatcher::build(*canvas, {540, 960}, commands);
        EXPECT_EQ(commands.size(), 1u);
        return commands.empty() ? UiEffect{} : commands.front().effect;
    }
};

TEST_F(MaskMaterialTest, PresetsByNameDeclareTheirHoleProperties) {
    struct Case {
        const char* name;
        ShaderPreset preset;
        std::vector<const char*> properties;
    } cases[] = {{"UI/Custom/GuideCircleMask", ShaderPreset::UiMaskCircle, {"_Center", "_Slider", "_Color"}},
                 {"UI/Custom/GuideRectMask", ShaderPreset::UiMaskRect, {"_Center", "_SliderX", "_SliderY"}}};
    for (const Case& c : cases) {
        ShaderPreset p = ShaderPreset::Lit;
        ASSERT_TRUE(Material::presetFromName(c.name, p)) << c.name;
        EXPECT_EQ(p, c.preset);
        EXPECT_STREQ(Material::presetName(p), c.name);
        Material m(p);
        for (const char* prop : c.properties) EXPECT_TRUE(m.hasProperty(prop)) << c.name << " " << prop;
        EXPECT_TRUE(m.transparent());
    }
}

TEST_F(MaskMaterialTest, HoleIsBatchedInScreenPixels) {
    // The canvas is 1080 x 1920 units on a 540 x 960 screen: half a pixel per unit, its centre
    // at (270, 480).
    auto circle = std::make_shared<Material>(ShaderPreset::UiMaskCircle);
    circle->setVector("_Center", {200, -100, 0, 0});
    circle->setFloat("_Slider", 150);
    UiEffect e = effectOf(circle);
    EXPECT_EQ(e.shader, UiShader::MaskCircle);
    EXPECT_NEAR(e.hole.x, 370, 0.01f);
    EXPECT_NEAR(e.hole.y, 430, 0.01f);
    EXPECT_NEAR(e.hole.z, 75, 0.01f);

    auto rect = std::make_shared<Material>(ShaderPreset::UiMaskRect);
    rect->setFloat("_SliderX", 100);
    rect->setFloat("_SliderY", 40);
    rect->setVector("_Center", {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0});
    canvas->gameObject()->findChild("Dim")->destroyNow();
    e = effectOf(rect);
    EXPECT_EQ(e.shader, UiShader::MaskRect);
    EXPECT_NEAR(e.hole.x, 270, 0.01f); // a centre that is not a number reads as the middle
    EXPECT_NEAR(e.hole.z, 50, 0.01f);
    EXPECT_NEAR(e.hole.w, 20, 0.01f);
}

} // namespace
