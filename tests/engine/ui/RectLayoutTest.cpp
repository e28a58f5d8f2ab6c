/*
 * Checks where rects end up once the canvas scale, anchors, offsets, transforms and layout groups
 * have been applied. Screen cases compare world corners with pixel positions worked out from an
 * expected scale, while the layout group cases measure in the column's own units. The group tests
 * share a column of three items, and each change to it needs a layout() call before positions are
 * read again.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

using namespace vr;
using namespace vr::test;

namespace {

// Leaves z out, so a world corner can be held against a flat pixel position.
void expectNear(Vector3 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

class RectLayoutTest : public UiFixture {};

// One anchored and one stretched rect on two screen shapes: corners land in screen pixels.
struct ScreenCase {
    int width, height;
    float match;
    float scale; // expected canvas units -> pixels
};

// WithParamInterface adds just the parameter; the gtest Test base already comes with UiFixture.
class RectOnScreens : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RectOnScreens, AnchoredAndStretchedRectsFollowTheScreen) {
    const ScreenCase c = GetParam();
    canvas->gameObject()->getComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    setScreen(c.width, c.height);
    // Pixels divided by the scale give the canvas size in units: 1080 x 1440 at 0.75 is 1440 x
    // 1920.
    const Vector2 units = Vector2(float(c.width), float(c.height)) / c.scale;
    EXPECT_NEAR(canvas->rectTransform()->size().x, units.x, 0.01f);
    EXPECT_NEAR(canvas->rectTransform()->size().y, units.y, 0.01f);

    // Top-right corner, 20 in and 30 down, 200 x 100, pivot at its own top-right.
    RectTransform* badge = makeRect(root(), "Badge", {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {1, 1});
    auto corners = badge->worldCorners();
    // Insets are in canvas units, so they shrink with the scale: on 540 x 960 at 0.5 the corner
    // lands at (530, 945).
    const Vector2 topRight = Vector2(float(c.width), float(c.height)) - Vector2(20, 30) * c.scale;
    expectNear(corners[2], topRight, "badge top-right");
    expectNear(corners[0], topRight - Vector2(200, 100) * c.scale, "badge bottom-left");

    // Stretched over the whole canvas with insets 10 / 20 (left, bottom) and 30 / 40 (right, top).
    RectTransform* panel = makeRect(root(), "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->setOffsetMin({10, 20});
    panel->setOffsetMax({-30, -40});
    // The insets of both sides come off the canvas: 10 + 30 across, 20 + 40 up.
    EXPECT_NEAR(panel->size().x, units.x - 40, 0.01f);
    EXPECT_NEAR(panel->size().y, units.y - 60, 0.01f);
    corners = panel->worldCorners();
    expectNear(corners[0], Vector2(10, 20) * c.scale, "panel bottom-left");
    expectNear(corners[2], Vector2(float(c.width), float(c.height)) - Vector2(30, 40) * c.scale, "panel top-right");

    // A child stretched along x only, inside the panel, keeps the panel's width.
    RectTransform* bar = makeRect(panel->gameObject(), "Bar", {0, 0.5f}, {1, 0.5f}, {0, 0}, {-20, 50});
    // On a stretched axis the size is relative to the parent, so -20 means 20 units narrower, 10
    // at each end. With the panel's own inset of 10, the bar starts 20 units in, or pixel 10 at
    // scale 0.5.
    EXPECT_NEAR(bar->size().x, panel->size().x - 20, 0.01f);
    EXPECT_NEAR(bar->worldCorners()[0].x, (10 + 10) * c.scale, 0.01f);
}

// The landscape case mixes 960 / 1080 = 0.889 and 540 / 1920 = 0.281 evenly: the root of their
// product, 0.25, is 0.5.
INSTANTIATE_TEST_SUITE_P(Shapes, RectOnScreens,
                         ::testing::Values(ScreenCase{540, 960, 0.f, 0.5f},    // portrait phone, match width
                                           ScreenCase{1080, 1440, 0.f, 1.f},   // 3:4 tablet, match width
                                           ScreenCase{1080, 1440, 1.f, 0.75f}, // 3:4 tablet, match height
                                           ScreenCase{960, 540, 0.5f, 0.5f})); // landscape, geometric mean

// Expand keeps the whole 1080 x 1920 reference on screen: width on tall screens, height on wide ones.
TEST(CanvasScalerExpand, FitsTheReferenceInsideEveryShape) {
    CanvasScaler scaler;
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    scaler.matchWidthOrHeight = 0.3f; // not read in this mode
    const struct {
        Vector2 screen;
        float scale;
    } cases[] = {{{540, 960}, 0.5f}, {{720, 1560}, 720.f / 1080}, {{1280, 720}, 720.f / 1920}, {{768, 1024}, 1024.f / 1920}};
    // The smaller of the two ratios wins: 720 x 1560 gives 0.667 by width and 0.8125 by height, so
    // 0.667.
    for (const auto& c : cases) {
        EXPECT_NEAR(scaler.computeScale(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_LE(1080 * scaler.computeScale(c.screen), c.screen.x + 1e-3f);
        EXPECT_LE(1920 * scaler.computeScale(c.screen), c.screen.y + 1e-3f);
    }
}

TEST_F(RectLayoutTest, TransformWritesReadBackAsAnchoredPosition) {
    RectTransform* r = makeRect(root(), "R", {0, 0}, {0, 0}, {100, 200}, {50, 50});
    const Vector3 before = r->gameObject()->transform().localPosition();
    // A tween moving the Transform directly.
    r->gameObject()->transform().setLocalPosition(before + Vector3(5, -7, 3));
    // With the anchors unmoved, the shift of (5, -7) carries straight over to (100, 200), and z
    // reads back as the depth.
    EXPECT_EQ(r->anchoredPosition(), Vector2(105, 193));
    EXPECT_EQ(r->depth(), 3.f);
    // And the rect still drives it afterwards.
    r->setAnchoredPosition({0, 0});
    // Going from (100, 200) to (0, 0) takes that much off the starting position, and the depth of
    // 3 survives the write.
    EXPECT_EQ(r->gameObject()->transform().localPosition(), before - Vector3(100, 200, 0) + Vector3(0, 0, 3));
}

TEST_F(RectLayoutTest, RotationAndScaleComeFromTheTransform) {
    RectTransform* r = makeRect(root(), "R", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    r->gameObject()->transform().setLocalEulerAngles({0, 0, 90});
    r->gameObject()->transform().setLocalScale({2, 2, 1});
    const auto c = r->worldCorners();
    // 200 x 100 turned a quarter and doubled, at the screen centre (canvas scale 0.5).
    EXPECT_NEAR(std::abs(c[2].x - c[0].x), 100.f, 0.01f);
    // 200 x 100 units doubled are 200 x 100 pixels at scale 0.5, and the quarter turn swaps the
    // sides. The differences are taken as absolute values because corner 0 is no longer the
    // bottom-left one after the turn.
    EXPECT_NEAR(std::abs(c[2].y - c[0].y), 200.f, 0.01f);
    EXPECT_NEAR((c[0].x + c[2].x) * 0.5f, 270.f, 0.01f);
}

class LayoutGroupTest : public UiFixture {
protected:
    RectTransform* column = nullptr;
    std::vector<RectTransform*> items;
    VerticalLayoutGroup* group = nullptr;

    void SetUp() override {
        // The items start at 50 x 50, so the 380 x 100 checked later can come only from the group
        // and the preferred height.
        column = makeRect(root(), "Column", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 1000});
        group = column->gameObject()->addComponent<VerticalLayoutGroup>();
        group->padding = {10, 10, 20, 20};
        group->spacing = 10;
        group->childForceExpandHeight = false;
        for (int i = 0; i < 3; ++i) {
            RectTransform* item = makeRect(column->gameObject(), "Item" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {0, 0}, {50, 50});
            auto* e = item->gameObject()->addComponent<LayoutElement>();
            e->preferredHeight = 100;
            items.push_back(item);
        }
        UiSystem::tryCurrent()->layout();
    }
    float topOf(RectTransform* r) const {
        // Distance from the column's top edge to the item's top edge.
        const UiRect cr = column->rect();
        // Corner 1 is the top-left. Taking it back into the column's local space gives canvas
        // units, whatever the canvas scale.
        const Vector3 p = column->gameObject()->transform().inverseTransformPoint(r->worldCorners()[1]);
        return cr.yMax() - p.y;
    }
};

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    for (int i = 0; i < 3; ++i) {
        // Each step is 100 of height plus 10 of spacing, so the tops lie at 20, 130 and 240.
        EXPECT_NEAR(topOf(items[size_t(i)]), 20.f + float(i) * 110.f, 0.01f) << i;
        EXPECT_NEAR(items[size_t(i)]->size().x, 380.f, 0.01f); // controlled and expanded across
        EXPECT_NEAR(items[size_t(i)]->size().y, 100.f, 0.01f);
    }
}

TEST_F(LayoutGroupTest, HidingAChildOrTogglingTheGroupReMeasures) {
    items[0]->gameObject()->setActive(false);
    UiSystem::tryCurrent()->layout();
    // The hidden item gives up its slot and its spacing, so Item1 moves up to the top padding.
    EXPECT_NEAR(topOf(items[1]), 20.f, 0.01f);

    group->setEnabled(false);
    items[0]->gameObject()->setActive(true);
    UiSystem::tryCurrent()->layout();
    EXPECT_NEAR(topOf(items[1]), 20.f, 0.01f) << "a disabled group leaves its children alone";
    group->setEnabled(true);
    UiSystem::tryCurrent()->layout();
    // Item0 is active again and counted, which pushes Item1 back to the second slot: 20 + 100 +
    // 10.
    EXPECT_NEAR(topOf(items[1]), 130.f, 0.01f);
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheTopLeft) {
    SceneObject* o = column->gameObject();
    // The vertical group goes first so that the grid alone places the items; the fixture's group
    // pointer must not be used in this test from here on.
    SceneObject::destroyNow(group);
    auto* grid = o->addComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->padding = {0, 0, 0, 0};
    UiSystem::tryCurrent()->layout();
    // 400 wide holds three 100-unit cells with 10 between.
    EXPECT_NEAR(topOf(items[0]), 0.f, 0.01f);
    // Three cells need 320 units and a fourth would need 430, so the third item still fits in the
    // first row.
    EXPECT_NEAR(topOf(items[2]), 0.f, 0.01f);
    const Vector3 second = column->gameObject()->transform().inverseTransformPoint(items[1]->worldCorners()[0]);
    // Measured from the column's left edge: one cell of 100 plus the spacing of 10.
    EXPECT_NEAR(second.x - column->rect().x, 110.f, 0.01f);
}

} // namespace
