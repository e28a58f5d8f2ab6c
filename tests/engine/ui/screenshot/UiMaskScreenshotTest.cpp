// The guide masks in a real window, on the desktop and the ES context: the dim covers the
// screen but for its hole, round or box-shaped, where the scene shows through.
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
const Color kDim = Color::fromHex(0x1B2A4A);

// Canvas units are pixels here, positions from the screen centre: a circle hole of radius 40
// round (-120, 0) on the left dim and a 50 x 30 box hole round (120, 0) on the right one.
void buildScene() {
    vr::test::addCamera(vr::test::layerMask(0), kSky);
    SceneObject* canvas = SceneObject::create("Canvas");
    canvas->addComponent<vr::RectTransform>();
    canvas->addComponent<vr::Canvas>();
    auto dim = [&](Vector2 at, std::shared_ptr<Material> m) {
        SceneObject* o = SceneObject::create("Dim", &canvas->transform());
        auto* r = o->addComponent<vr::RectTransform>();
        r->setSizeDelta({kWidth / 2.f, float(kHeight)});
        r->setAnchoredPosition(at);
        auto* image = o->addComponent<vr::Image>();
        image->setColor(kDim);
        image->setMaterial(std::move(m));
    };
    auto circle = std::make_shared<Material>(ShaderPreset::UiMaskCircle);
    circle->setVector("_Center", {-120, 0, 0, 0});
    circle->setFloat("_Slider", 40);
    dim({-120, 0}, circle);
    auto box = std::make_shared<Material>(ShaderPreset::UiMaskRect);
    box->setVector("_Center", {120, 0, 0, 0});
    box->setFloat("_SliderX", 50);
    box->setFloat("_SliderY", 30);
    dim({120, 0}, box);
}

class UiMaskScreenshot : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() { frames = vr::test::captureBothContexts(kWidth, kHeight, buildScene, "ui_masks"); }
    static void TearDownTestSuite() { frames.clear(); }
    static Color at(Vector2 fromCentre) {
        const Vector2 p = Vector2(kWidth / 2, kHeight / 2) + fromCentre;
        return frames.at(GetParam())->getPixel(int(p.x), int(p.y));
    }
    void SetUp() override { ASSERT_TRUE(frames[GetParam()]) << "no capture"; }

    static inline std::map<bool, std::shared_ptr<vr::Texture>> frames;
};

TEST_P(UiMaskScreenshot, SceneShowsOnlyThroughTheHoles) {
    const struct Case {
        const char* what;
        Vector2 at;
        Color want;
    } cases[] = {
        {"circle centre", {-120, 0}, kSky},
        {"inside the circle's edge", {-120 + 35, 0}, kSky},
        {"outside the circle", {-120 + 45, 0}, kDim},
        {"circle's corner box, outside the round", {-120 + 32, 32}, kDim},
        {"box centre", {120, 0}, kSky},
        {"box corner inside", {120 + 45, 25}, kSky},
        {"beside the box", {120 + 55, 0}, kDim},
        {"above the box", {120, 35}, kDim},
    };
    for (const Case& c : cases)
        EXPECT_LE(vr::test::colourDistance(at(c.at), c.want), 0.03f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Contexts, UiMaskScreenshot, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Es" : "Desktop"; });

} // namespace
