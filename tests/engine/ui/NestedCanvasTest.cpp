#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasBatcher.h"

using namespace vr;
using namespace vr::test;

namespace {

// A card on the root canvas (order 0) with a badge first among its children and a cover
// drawn after it over the same spot, and a sibling root canvas (order 3) whose veil lies over
// both. The badge is a nested canvas: with its own order it draws and is hit above the cover
// (and above the veil when its order beats 3); without it, it is part of the card.
class NestedCanvasTest : public UiFixture {
protected:
    NestedCanvasTest() {
        Image* card = makeImage(root(), "Card", {0, 0}, {800, 800});
        badgeFace = makeImage(card->gameObject(), "Badge", {0, 0}, {200, 200});
        badge = badgeFace->gameObject()->addComponent<Canvas>();
        badge->overrideSorting = true;
        badge->sortingOrder = 5;
        makeImage(badgeFace->gameObject(), "BadgeIcon", {0, 0}, {100, 100});
        cover = makeImage(card->gameObject(), "Cover", {0, 0}, {400, 400});
        sibling = makeCanvas("Sibling", 3);
        makeImage(sibling->gameObject(), "Veil", {0, 0}, {300, 300});
        // Colours name the graphics in the drawn vertices.
        int i = 0;
        for (Image* image : root()->getComponentsInChildren<Image>())
            named(image, i++);
        for (Image* image : sibling->gameObject()->getComponentsInChildren<Image>())
            named(image, i++);
        UiSystem::tryCurrent()->layout();
    }

    void named(Image* image, int index) {
        image->setColor({float(index + 1) / 16.f, 0, 0, 1});
        names_.push_back(image->gameObject()->name());
    }
    // Graphics in the order this frame's commands draw them (each is one quad).
    std::vector<std::string> drawOrder() {
        std::vector<UiDrawCommand> commands;
        CanvasBatcher::build(UiSystem::tryCurrent()->sortedCanvases(), {540, 960}, commands);
        std::vector<std::string> out;
        for (const UiDrawCommand& c : commands)
            for (size_t v = 0; v < c.triangles.size(); v += 6)
                out.push_back(names_[size_t(std::lround(c.triangles[v].color.r * 16.f)) - 1]);
        return out;
    }
    static std::vector<std::string> hitOrder() {
        std::vector<std::string> out;
        for (const RaycastResult& r : EventSystem::raycastAll({270, 480}))
            out.push_back(r.gameObject->name());
        return out;
    }

    Image* badgeFace = nullptr;
    Image* cover = nullptr;
    Canvas* badge = nullptr;
    Canvas* sibling = nullptr;

private:
    std::vector<std::string> names_;
};

TEST_F(NestedCanvasTest, OverrideSortingDrawsAndHitsByItsOwnOrder) {
    struct Case {
        const char* what;
        bool overrideSorting;
        int order;
        std::vector<std::string> drawn; // bottom first
        int effectiveOrder;
    } cases[] = {
        {"above the sibling canvas", true, 5, {"Card", "Cover", "Veil", "Badge", "BadgeIcon"}, 5},
        {"between its parent and the sibling", true, 1, {"Card", "Cover", "Badge", "BadgeIcon", "Veil"}, 1},
        {"below its parent", true, -1, {"Badge", "BadgeIcon", "Card", "Cover", "Veil"}, -1},
        {"no override: part of the card, its order ignored",
         false,
         5,
         {"Card", "Badge", "BadgeIcon", "Cover", "Veil"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        badge->overrideSorting = c.overrideSorting;
        badge->sortingOrder = c.order;
        EXPECT_EQ(badge->effectiveSortingOrder(), c.effectiveOrder);
        EXPECT_EQ(drawOrder(), c.drawn);
        // Pointers meet the graphics topmost first: the drawing reversed.
        const std::vector<std::string> hits = hitOrder();
        EXPECT_EQ(hits, std::vector<std::string>(c.drawn.rbegin(), c.drawn.rend()));
        const RaycastResult top = EventSystem::raycast({270, 480});
        EXPECT_EQ(top.sortingOrder, top.canvas->effectiveSortingOrder());
    }
}

TEST_F(NestedCanvasTest, ANestedCanvasFollowsItsParentsRectAndScale) {
    // It is laid out as a child, not placed over the screen like a root.
    EXPECT_FALSE(badge->isRootCanvas());
    EXPECT_EQ(badge->rootCanvas(), canvas);
    EXPECT_FLOAT_EQ(badge->scaleFactor(), 0.5f);
    const auto corners = badge->rectTransform()->worldCorners();
    EXPECT_NEAR(corners[0].x, 270 - 50, 1e-3f);
    EXPECT_NEAR(corners[2].y, 480 + 50, 1e-3f);
}

TEST_F(NestedCanvasTest, TapsReachTheButtonDrawnOnTop) {
    int badgeClicks = 0, coverClicks = 0;
    for (const auto& [face, clicks] : {std::pair{badgeFace, &badgeClicks}, std::pair{cover, &coverClicks}}) {
        int* count = clicks;
        face->gameObject()->addComponent<Button>()->onClick.addListener([count] { ++*count; });
    }
    sibling->gameObject()->setActive(false);
    // BadgeIcon lies over the centre; the badge's own face shows around it.
    tap({270 + 40, 480});
    EXPECT_EQ(badgeClicks, 1);
    EXPECT_EQ(coverClicks, 0);
    badge->overrideSorting = false;
    tap({270 + 40, 480});
    EXPECT_EQ(badgeClicks, 1);
    EXPECT_EQ(coverClicks, 1) << "the cover is drawn over a badge without its own order";
}

} // namespace
