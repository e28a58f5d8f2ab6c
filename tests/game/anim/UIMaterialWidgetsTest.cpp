// The widgets that drive an image's material, checked through what the UI batches: the
// highlight sweep, the brightness pulse and the sprite-sheet cell.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/Image.h"
#include "game/anim/ImageSheetAnim.h"
#include "game/anim/UIBrightEffect.h"
#include "game/anim/UILightEffect.h"
#include "tests/game/anim/WidgetFixture.h"

using namespace vr;

namespace {

class UIMaterialWidgetsTest : public vr::test::WidgetTest {
protected:
    // Counts the images placed so far. They go at x = 0, 120, 240 and so on, so 100-wide rects
    // keep a 20-unit gap and no two share a corner, which `drawn` relies on to tell them apart.
    int images = 0;
    SceneObject* canvas = [] {
        SceneObject* c = uiObject("Canvas");
        c->addComponent<Canvas>();
        return c;
    }();

    // Side by side, so each is found by where it is drawn.
    Image* image(std::shared_ptr<Material> material = nullptr) {
        auto* i = uiObject("Image", canvas)->addComponent<Image>();
        i->rectTransform()->setSizeDelta({100, 100});
        i->rectTransform()->setAnchoredPosition({120.f * float(images++), 0});
        i->setMaterial(std::move(material));
        return i;
    }
    // The command holding `image`'s vertices, and its first vertex as drawn.
    struct Drawn {
        UiDrawCommand command;
        UiVertex corner;
    };
    // Builds the batches afresh on each call, so a change to a material or colour shows without
    // running a frame. The image's first mesh vertex is taken to world space and searched for
    // among the batched vertices, within 0.001 to absorb rounding. The result holds copies, so it
    // outlives the local command list. If nothing matches, the test is marked failed and an empty
    // result comes back, so later checks on it fail too.
    Drawn drawn(Image& image) {
        std::vector<UiDrawCommand> commands;
        CanvasBatcher::build(*canvas->getComponent<Canvas>(), {540, 960}, commands);
        const Vector3 corner(image.gameObject()->transform().localToWorldMatrix() *
                             Vector4(image.mesh().front().position, 1.f));
        for (const UiDrawCommand& c : commands)
            for (const UiVertex& v : c.triangles)
                if (glm::length(v.position - corner) < 1e-3f) return {c, v};
        ADD_FAILURE() << "image not drawn";
        return {};
    }
};

TEST_F(UIMaterialWidgetsTest, LightEffectSweepsAHighlightBandOnItsOwnMaterial) {
    const auto shared = Material::create(ShaderPreset::Lit, Color{1, 1, 1, 1});
    Image* face = image(shared);
    Image* neighbour = image(shared);
    // Adding the component is enough to swap the material, as no frame runs before the checks. The
    // neighbour must keep the shared one, or one widget would light up both images.
    auto* light = face->gameObject()->addComponent<UILightEffect>();
    EXPECT_EQ(neighbour->material(), shared);
    ASSERT_NE(face->material(), shared);
    EXPECT_EQ(shared->preset(), ShaderPreset::Lit);
    const Material& own = *face->material();
    EXPECT_EQ(own.preset(), ShaderPreset::UiHighlight);
    EXPECT_FLOAT_EQ(own.getFloat("_Angle"), 45);
    EXPECT_FLOAT_EQ(own.getFloat("_Range"), 0.2f);
    EXPECT_FLOAT_EQ(own.getFloat("_Soft"), 0.1f);
    EXPECT_EQ(drawn(*face).command.effect.shader, UiShader::Highlight);
    EXPECT_EQ(drawn(*neighbour).command.effect.shader, UiShader::Default);

    // A sweep every 6 frames lasting 6 frames: the band runs from -1 to 1 and what is drawn follows.
    light->period = 0.05f;
    light->flashTime = 0.1f;
    // Stops one frame short of a multiple of six, so the six samples below cover one whole sweep
    // and the list never wraps from 1 back towards -1.
    while (Time::frameCount() % 6 != 5)
        engine.frame();
    std::vector<float> offsets;
    for (int i = 0; i < 6; ++i) {
        engine.frame();
        offsets.push_back(light->CenterOffset());
        EXPECT_FLOAT_EQ(drawn(*face).command.effect.centerOffset, light->CenterOffset());
    }
    // Equal neighbours would pass too: this rules out a step backwards. The first sample must
    // already have left -1, and the sixth must land on 1.
    EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end()));
    EXPECT_GT(offsets.front(), -1.f);
    EXPECT_LT(offsets.front(), 0.f);
    EXPECT_FLOAT_EQ(offsets.back(), 1.f);

    Image* bare = image();
    bare->gameObject()->addComponent<UILightEffect>();
    ASSERT_TRUE(bare->material()) << "one made for it";
    EXPECT_EQ(bare->material()->preset(), ShaderPreset::UiHighlight);
}

TEST_F(UIMaterialWidgetsTest, BrightEffectDrawsTheImageBrighterByItsFactor) {
    const auto shared = std::make_shared<Material>(ShaderPreset::UiDefault);
    Image* face = image(shared);
    Image* neighbour = image(shared);
    face->setColor({0.25f, 0.5f, 0.125f, 1});
    auto* pulse = face->gameObject()->addComponent<UIBrightEffect>();
    // A linear curve leaves the wave unshaped, so the factor can be worked out as 1 + 2 * wave. A
    // wave of 0.25, for instance, gives 1.5.
    pulse->m_Curve = AnimationCurve::linear();
    pulse->m_Mul = 2;
    frames(20);
    ASSERT_NE(face->material(), shared);
    EXPECT_EQ(neighbour->material(), shared);
    const float bright = face->material()->getFloat("_Bright");
    EXPECT_NEAR(bright, 1 + 2 * UIBrightEffect::TriangleWave(Time::time(), 1), 1e-5f);
    // Needs a wave above 0.25, so the colour checks below can't pass with a factor that is still
    // 1.
    EXPECT_GT(bright, 1.5f);
    const Color lit = drawn(*face).corner.color;
    EXPECT_FLOAT_EQ(lit.r, 0.25f * bright);
    EXPECT_FLOAT_EQ(lit.g, 0.5f * bright);
    // The factor applies to the colour channels but not to alpha, which stays 1.
    EXPECT_FLOAT_EQ(lit.a, 1.f);
    EXPECT_FLOAT_EQ(drawn(*neighbour).corner.color.r, 1.f);

    // Disabled before `SetOff`. No frame runs before the check, so the image must draw with its
    // own 0.25 red at once, which also shows that the pulse never overwrote the image's colour.
    pulse->setEnabled(false);
    pulse->SetOff();
    EXPECT_FLOAT_EQ(drawn(*face).corner.color.r, 0.25f);

    Image* bare = image();
    bare->gameObject()->addComponent<UIBrightEffect>()->m_Mul = 2;
    frames(20);
    ASSERT_TRUE(bare->material()) << "one made for it";
    // This image is left at its default white, so the red that is drawn is the factor itself.
    EXPECT_GT(drawn(*bare).corner.color.r, 1.5f);
}

TEST_F(UIMaterialWidgetsTest, SheetAnimShowsItsCellOnTheImage) {
    Image* face = image();
    auto* sheet = face->gameObject()->addComponent<ImageSheetAnim>();
    sheet->row(2);
    sheet->col(4);
    frames(1);
    sheet->StopAnim();
    // With 4 columns, 5 = 1 * 4 + 1. Cells are 0.25 wide and 0.5 high, and v grows upwards, so the
    // second of two rows covers v 0 to 0.5 and the second column u 0.25 to 0.5.
    sheet->curIndex(5); // second row from the top, second column
    ASSERT_TRUE(face->material());
    EXPECT_EQ(face->material()->preset(), ShaderPreset::UiDefault);
    Vector2 uvMin(1e9f), uvMax(-1e9f);
    // The image is alone on this canvas, so the bounds of the whole command are the bounds of its
    // cell.
    for (const UiVertex& v : drawn(*face).command.triangles) {
        uvMin = glm::min(uvMin, v.uv);
        uvMax = glm::max(uvMax, v.uv);
    }
    EXPECT_EQ(uvMin, Vector2(0.25f, 0.f));
    EXPECT_EQ(uvMax, Vector2(0.5f, 0.5f));
}

} // namespace
