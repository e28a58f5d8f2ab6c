// UI material effects in a real window (Xvfb in CI), on the desktop and the ES context: the
// highlight band lies where its sweep has got to, a brightened image is brighter than its
// twin by its factor, and a sprite-sheet cell fills an image.
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/screenshot/GlScene.h"

namespace {

using vr::Color;
using vr::Material;
using vr::SceneObject;
using vr::ShaderPreset;
using vr::Vector2;

constexpr int kWidth = 480, kHeight = 160;
const Color kSky = Color::fromHex(0xBFE6FF);
const Color kBlue = Color::fromHex(0x4D9DE0);
const Color kGrey = Color::fromHex(0x606060);
const Color kRed = Color::fromHex(0xE02020), kGreen = Color::fromHex(0x20B040), kDeepBlue = Color::fromHex(0x2040C0),
            kGold = Color::fromHex(0xF0D020);
constexpr float kBright = 1.6f;
// Along the band's axis the top-left corner of a 45-degree band's image is at -0.707: halfway
// there the sweep lights the top-left quarter's centre.
constexpr float kTopLeftQuarter = -0.3536f;

// Canvas units are pixels here, positions from the screen centre, y up.
vr::Image* makeImage(SceneObject* canvas, Vector2 at, Vector2 size, Color colour, std::shared_ptr<Material> m) {
    SceneObject* o = SceneObject::create("Image", &canvas->transform());
    auto* r = o->addComponent<vr::RectTransform>();
    r->setSizeDelta(size);
    r->setAnchoredPosition(at);
    auto* image = o->addComponent<vr::Image>();
    image->setColor(colour);
    image->setMaterial(std::move(m));
    return image;
}

std::shared_ptr<Material> highlightAt(float centerOffset) {
    auto m = std::make_shared<Material>(ShaderPreset::UiHighlight);
    m->setFloat("_CenterOffset", centerOffset);
    return m;
}

// Two swept images (band through the centre; band in the top-left quarter), grey twins (plain;
// brightened), and an image showing one cell of the sheet.
void buildScene() {
    vr::test::addCamera(vr::test::layerMask(0), kSky);
    SceneObject* canvas = SceneObject::create("Canvas");
    canvas->addComponent<vr::RectTransform>();
    canvas->addComponent<vr::Canvas>();
    makeImage(canvas, {-180, 0}, {100, 100}, kBlue, highlightAt(0));
    makeImage(canvas, {-60, 0}, {100, 100}, kBlue, highlightAt(kTopLeftQuarter));
    makeImage(canvas, {40, 0}, {60, 100}, kGrey, nullptr);
    auto bright = std::make_shared<Material>(ShaderPreset::UiDefault);
    bright->setFloat("_Bright", kBright);
    makeImage(canvas, {110, 0}, {60, 100}, kGrey, bright);
    auto cell = std::make_shared<Material>(ShaderPreset::UiDefault);
    cell->setVector("_MainTex_ST", {0.5f, 0.5f, 0.5f, 0.5f});
    // Red and green along the bottom row, deep blue and gold along the top: cell 1 (top-right,
    // counting from the top-left) is gold.
    const auto sheet = vr::test::twoByTwo(kRed, kGreen, kDeepBlue, kGold);
    makeImage(canvas, {190, 0}, {80, 80}, Color{1, 1, 1, 1}, cell)->setSprite(vr::Sprite::create(sheet));
}

class UiEffectScreenshot : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() { frames = vr::test::captureBothContexts(kWidth, kHeight, buildScene, "ui_effects"); }
    static void TearDownTestSuite() { frames.clear(); }

    // A point of an image given by its centre, its size and a uv inside it.
    static Color at(Vector2 centre, Vector2 size, Vector2 uv) {
        const Vector2 p = Vector2(kWidth / 2, kHeight / 2) + centre + (uv - Vector2(0.5f)) * size;
        return frame().getPixel(int(p.x), int(p.y));
    }
    static const vr::Texture& frame() { return *frames.at(GetParam()); }
    static std::string rgb(Color c) {
        return std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) + "," +
               std::to_string(int(c.b * 255));
    }
    void SetUp() override { ASSERT_TRUE(frames[GetParam()]) << "no capture"; }

    static inline std::map<bool, std::shared_ptr<vr::Texture>> frames;
};

// The band mixes 80 % white into the image at its core.
Color shone(Color c) { return {c.r + (1 - c.r) * 0.8f, c.g + (1 - c.g) * 0.8f, c.b + (1 - c.b) * 0.8f, 1}; }

TEST_P(UiEffectScreenshot, HighlightBandLiesWhereTheSweepIs) {
    const struct Case {
        const char* what;
        Vector2 image, uv;
        Color want;
    } cases[] = {
        {"centre band: centre", {-180, 0}, {0.5f, 0.5f}, shone(kBlue)},
        {"centre band: along the 45-degree diagonal", {-180, 0}, {0.2f, 0.2f}, shone(kBlue)},
        {"centre band: the other way along it", {-180, 0}, {0.8f, 0.8f}, shone(kBlue)},
        {"centre band: top-left, off the band", {-180, 0}, {0.25f, 0.75f}, kBlue},
        {"centre band: bottom-right, off the band", {-180, 0}, {0.75f, 0.25f}, kBlue},
        {"swept band: top-left quarter", {-60, 0}, {0.25f, 0.75f}, shone(kBlue)},
        {"swept band: centre, behind it", {-60, 0}, {0.5f, 0.5f}, kBlue},
        {"swept band: bottom-right, not reached", {-60, 0}, {0.75f, 0.25f}, kBlue},
    };
    for (const Case& c : cases) {
        const Color got = at(c.image, {100, 100}, c.uv);
        EXPECT_LE(vr::test::colourDistance(got, c.want), 0.03f) << c.what << ": got " << rgb(got);
    }
    // The soft edge lies between the two.
    const Color edge = at({-180, 0}, {100, 100}, {0.5f - 0.105f, 0.5f + 0.105f}); // 0.15 from the band's middle
    EXPECT_GT(edge.r, kBlue.r + 0.1f) << rgb(edge);
    EXPECT_LT(edge.r, shone(kBlue).r - 0.1f) << rgb(edge);
}

TEST_P(UiEffectScreenshot, BrightenedImageIsBrighterThanItsTwinByItsFactor) {
    const Color plain = at({40, 0}, {60, 100}, {0.5f, 0.5f});
    const Color bright = at({110, 0}, {60, 100}, {0.5f, 0.5f});
    EXPECT_LE(vr::test::colourDistance(plain, kGrey), 0.02f) << rgb(plain);
    const Color want{kGrey.r * kBright, kGrey.g * kBright, kGrey.b * kBright, 1};
    EXPECT_LE(vr::test::colourDistance(bright, want), 0.02f) << rgb(bright);
}

TEST_P(UiEffectScreenshot, SheetCellFillsTheImage) {
    for (Vector2 uv :
         {Vector2(0.1f, 0.1f), Vector2(0.9f, 0.1f), Vector2(0.1f, 0.9f), Vector2(0.9f, 0.9f), Vector2(0.5f)}) {
        const Color got = at({190, 0}, {80, 80}, uv);
        EXPECT_LE(vr::test::colourDistance(got, kGold), 0.02f) << uv.x << "," << uv.y << ": got " << rgb(got);
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, UiEffectScreenshot, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Es" : "Desktop"; });

} // namespace
