// Draws canvases built in code in a real window (Xvfb in CI) and checks the PNG: a mask cuts
// what its children draw outside it, nested canvases with their own order draw over later
// siblings and over a sibling canvas below that order (and pointers hit what shows), and raw
// images show a texture and what a camera drew into a render texture this frame.
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/render/screenshot/GlScene.h"

namespace {

using vr::Color;
using vr::SceneObject;
using vr::Vector2;

const Color kSky = Color::fromHex(0xBFE6FF);
const Color kWhite = Color::fromHex(0xFFFFFF);
const Color kRed = Color::fromHex(0xFF5A5F);
const Color kGreen = Color::fromHex(0x3DDC84);
const Color kBlue = Color::fromHex(0x4D9DE0);
const Color kGold = Color::fromHex(0xFFC93C);
const Color kPink = Color::fromHex(0xFF3CAC);
const Color kBrown = Color::fromHex(0x8C5A3C);

// Canvases without a scaler: units are pixels, positions from the screen centre, y up.
SceneObject* makeCanvas(const char* name, int order) {
    SceneObject* o = SceneObject::create(name);
    o->addComponent<vr::RectTransform>();
    o->addComponent<vr::Canvas>()->sortingOrder = order;
    return o;
}
SceneObject* makeRect(SceneObject* parent, const char* name, Vector2 at, Vector2 size) {
    SceneObject* o = SceneObject::create(name, &parent->transform());
    auto* r = o->addComponent<vr::RectTransform>();
    r->setSizeDelta(size);
    r->setAnchoredPosition(at);
    return o;
}
SceneObject* makeImage(SceneObject* parent, const char* name, Vector2 at, Vector2 size, Color colour) {
    SceneObject* o = makeRect(parent, name, at, size);
    o->addComponent<vr::Image>()->setColor(colour);
    return o;
}
void makeNestedCanvas(SceneObject* o, bool overrideSorting, int order) {
    auto* c = o->addComponent<vr::Canvas>();
    c->overrideSorting = overrideSorting;
    c->sortingOrder = order;
}

// Top: a 200 x 100 viewport whose children run past it on every side.
void buildMask(SceneObject* canvas) {
    SceneObject* view = makeRect(canvas, "Viewport", {-100, 300}, {200, 100});
    view->addComponent<vr::RectMask>();
    makeImage(view, "Long", {0, 0}, {120, 300}, kRed);
    makeImage(view, "Wide", {0, 0}, {400, 30}, kGold);
    makeImage(canvas, "Beside", {160, 300}, {80, 80}, kBrown); // unmasked, after the viewport
}

// Middle: a white card whose first child, a gold badge, is a canvas of order 2; a red
// nested canvas without its own order; a blue cover drawn after both; and a pink veil on a
// sibling root canvas of order 1.
void buildNested(SceneObject* canvas) {
    SceneObject* card = makeImage(canvas, "Card", {0, 0}, {440, 300}, kWhite);
    makeNestedCanvas(makeImage(card, "Badge", {-80, 60}, {120, 120}, kGold), true, 2);
    makeNestedCanvas(makeImage(card, "Plain", {-80, -60}, {120, 120}, kRed), false, 9);
    makeImage(card, "Cover", {0, 0}, {200, 200}, kBlue);
    makeImage(makeCanvas("Sibling", 1), "Veil", {40, 60}, {200, 80}, kPink);
}

// Bottom: the texture whole and its right column alone, and a render texture holding what
// an off-screen camera sees: a red box in the top-right quarter of a green view.
void buildRawImages(SceneObject* canvas) {
    auto whole = makeRect(canvas, "Texture", {-160, -300}, {160, 160})->addComponent<vr::RawImage>();
    whole->setTexture(vr::test::twoByTwo(kRed, kGreen, kBlue, kGold));
    auto column = makeRect(canvas, "Column", {-20, -300}, {80, 160})->addComponent<vr::RawImage>();
    column->setTexture(whole->texture());
    column->setUvRect({0.5f, 0, 0.5f, 1});
    auto target = std::make_shared<vr::RenderTexture>(128, 128);
    vr::test::addCamera(vr::test::layerMask(vr::test::kContentLayer), kGreen, target);
    vr::test::addBox({0.5f, 0.5f, 0}, 0.5f, kRed, vr::test::kContentLayer);
    makeRect(canvas, "View", {150, -300}, {200, 200})->addComponent<vr::RawImage>()->setTexture(target);
}

void buildScene() {
    vr::test::addCamera(vr::test::layerMask(0), kSky); // the screen, blind to the box
    SceneObject::create("EventSystem")->addComponent<vr::EventSystem>();
    SceneObject* canvas = makeCanvas("Canvas", 0);
    buildMask(canvas);
    buildNested(canvas);
    buildRawImages(canvas);
}

struct Probe {
    const char* what;
    Vector2 at; // from the screen centre, y up
    Color colour;
    const char* hit; // what a pointer there meets first ("" for nothing to check)
};

// The nested canvases' probes, checked against the picture and against the raycast.
const Probe kNestedProbes[] = {
    {"badge over the card", {-120, 60}, kGold, "Badge"},
    {"badge over the later cover", {-80, 10}, kGold, "Badge"},
    {"badge over the veil's lower-ordered canvas", {-40, 60}, kGold, "Badge"},
    {"veil over the cover", {40, 60}, kPink, "Veil"},
    {"cover", {40, -50}, kBlue, "Cover"},
    {"cover over the nested canvas without its own order", {-80, -50}, kBlue, "Cover"},
    {"nested canvas without its own order", {-120, -60}, kRed, "Plain"},
    {"card", {160, -100}, kWhite, "Card"},
};

class CanvasScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vr::App app(vr::test::captureConfig());
        ASSERT_TRUE(app.ok()) << "no window / GL 3.3 context";
        vr::Engine engine(vr::EngineConfig{.headless = false});
        buildScene();
        image = vr::test::runAndCapture(app, engine, "canvases", 3);
        ASSERT_TRUE(image) << "no frame captured";
        for (const Probe& p : kNestedProbes) {
            const vr::RaycastResult r = vr::EventSystem::raycast(screen(p.at));
            hits[p.what] = r.valid() ? r.gameObject->name() : "nothing";
        }
    }
    static void TearDownTestSuite() { image.reset(); }

    static Vector2 screen(Vector2 fromCentre) { return Vector2(270, 480) + fromCentre; }
    static void expectColour(const char* what, Vector2 at, Color want) {
        const Vector2 p = screen(at);
        const Color c = image->getPixel(int(p.x), int(p.y));
        EXPECT_LE(vr::test::colourDistance(c, want), 0.03f)
            << what << ": got " << int(c.r * 255) << "," << int(c.g * 255) << "," << int(c.b * 255);
    }

    static inline std::shared_ptr<vr::Texture> image;
    static inline std::map<std::string, std::string> hits;
};

TEST_F(CanvasScreenshot, AMaskCutsWhatItsChildrenDrawOutsideIt) {
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 540);
    ASSERT_EQ(image->height(), 960);
    const Probe probes[] = {
        {"long child inside", {-100, 330}, kRed, ""},
        {"long child above the viewport", {-100, 380}, kSky, ""},
        {"long child below the viewport", {-100, 220}, kSky, ""},
        {"wide child inside", {-30, 300}, kGold, ""},
        {"wide child left of the viewport", {-240, 300}, kSky, ""},
        {"wide child right of the viewport, over the gap", {30, 300}, kSky, ""},
        {"unmasked sibling after the viewport", {160, 300}, kBrown, ""},
    };
    for (const Probe& p : probes)
        expectColour(p.what, p.at, p.colour);
}

TEST_F(CanvasScreenshot, NestedCanvasesDrawAndAreHitByTheirOwnOrder) {
    ASSERT_TRUE(image);
    for (const Probe& p : kNestedProbes) {
        expectColour(p.what, p.at, p.colour);
        EXPECT_EQ(hits[p.what], p.hit) << p.what;
    }
}

TEST_F(CanvasScreenshot, RawImagesShowATextureAndACamerasRenderTexture) {
    ASSERT_TRUE(image);
    const Probe probes[] = {
        {"texture bottom-left", {-200, -340}, kRed, ""},
        {"texture bottom-right", {-120, -340}, kGreen, ""},
        {"texture top-left", {-200, -260}, kBlue, ""},
        {"texture top-right", {-120, -260}, kGold, ""},
        {"right column, bottom", {-20, -340}, kGreen, ""},
        {"right column, top", {-20, -260}, kGold, ""},
        {"render texture: the box in its top-right quarter", {200, -250}, kRed, ""},
        {"render texture: background top-left", {100, -250}, kGreen, ""},
        {"render texture: background bottom-right", {200, -350}, kGreen, ""},
        {"render texture: background bottom-left", {100, -350}, kGreen, ""},
        {"where the screen camera would show the box", {230, 180}, kSky, ""},
    };
    for (const Probe& p : probes)
        expectColour(p.what, p.at, p.colour);
}

} // namespace
