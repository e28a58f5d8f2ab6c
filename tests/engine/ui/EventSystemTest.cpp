/*
 * Checks which UI object a screen point hits and what that object is then told. The first tests
 * overlap graphics and query the raycast directly. The next ones send presses, moves and releases
 * through the fixture and compare the ordered callbacks kept by a recording component, or the
 * effect on a button and a scroll view. The last ones read the per-frame pointer state after
 * feeding the platform input, and check which event system is current when two exist. Positions
 * start as canvas units from the screen centre and become pixels before use.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace vr;
using namespace vr::test;

namespace {

// Records what one object is told.
class Recorder : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler,
                 public BeginDragHandler, public DragHandler, public EndDragHandler {
    VR_COMPONENT(Recorder, Component)
public:
    std::vector<std::string> log;
    Vector2 dragged{0.f};
    // Starts at a value the tap test does not expect, so a recorder that was never called cannot
    // pass its check for pointer 3.
    int lastId = 99;
    void onPointerDown(PointerEventData& e) override { note("down", e); }
    void onPointerUp(PointerEventData& e) override { note("up", e); }
    void onPointerClick(PointerEventData& e) override { note("click", e); }
    void onBeginDrag(PointerEventData& e) override { note("begin", e); }
    void onDrag(PointerEventData& e) override {
        note("drag", e);
        dragged += e.delta;
    }
    void onEndDrag(PointerEventData& e) override { note("end", e); }

private:
    // Every callback goes through here and adds one word, so comparing the whole log checks the
    // order and also that no extra callback came.
    void note(const char* what, const PointerEventData& e) {
        log.push_back(what);
        lastId = e.pointerId;
    }
};
VR_REGISTER_COMPONENT(Recorder);

// Lets rects and pointer positions share one coordinate system: canvas point (0, 200) becomes
// pixel (270, 580).
class EventSystemTest : public UiFixture {
protected:
    // Screen pixels of a point given in canvas units from the centre (scale 0.5).
    static Vector2 px(Vector2 units) { return Vector2(270, 480) + units * 0.5f; }
};

TEST_F(EventSystemTest, RaycastOrdersBySortOrderThenDrawOrder) {
    Image* under = makeImage(root(), "Under", {0, 0}, {400, 400});
    Image* over = makeImage(root(), "Over", {100, 0}, {400, 400});
    Canvas* popup = makeCanvas("Popup", 5);
    Image* dialog = makeImage(popup->gameObject(), "Dialog", {-300, 0}, {200, 200});
    Canvas* low = makeCanvas("Low", -1);
    makeImage(low->gameObject(), "Backdrop", {0, 0}, {2000, 2000});

    // Under spans x -200 to 200, Over -100 to 300 and Dialog -400 to -200. So -150 meets Under but
    // not Over, 0 meets both and the later sibling wins, and -300 meets Dialog in front of the
    // backdrop.
    struct Case {
        Vector2 at;
        Graphic* top;
    } cases[] = {{{-150, 0}, under}, {{0, 0}, over}, {{-300, 0}, dialog}};
    for (const Case& c : cases) {
        const RaycastResult hit = EventSystem::raycast(px(c.at));
        EXPECT_EQ(hit.graphic.get(), c.top) << "at " << c.at.x;
    }
    // Everything under the centre, topmost first; the low canvas last.
    const auto all = EventSystem::raycastAll(px({0, 0}));
    // Dialog ends at x -200 and so is not under the centre. The assert stops the test before the
    // indexing below could run past the end.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].graphic.get(), over);
    EXPECT_EQ(all[1].graphic.get(), under);
    EXPECT_EQ(all[2].gameObject->name(), "Backdrop");

    // Raising the low canvas above the others puts it on top.
    low->sortingOrder = 10;
    EXPECT_EQ(EventSystem::raycast(px({0, 0})).gameObject->name(), "Backdrop");
}

TEST_F(EventSystemTest, RaycastTargetsMasksAndEmptyTexts) {
    Image* off = makeImage(root(), "Decoration", {0, 0}, {300, 300});
    // This image stays under the centre for the whole test, so the later raycasts there also have
    // to pass over it.
    off->raycastTarget = false;
    EXPECT_FALSE(EventSystem::raycast(px({0, 0})).valid()) << "not a raycast target";

    // An empty label still catches touches over its rect.
    RectTransform* label = makeRect(root(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80});
    label->gameObject()->addComponent<Text>();
    EXPECT_EQ(EventSystem::raycast(px({0, 0})).gameObject->name(), "Label");

    // A mask hides what lies outside it from the pointer.
    RectTransform* viewport = makeRect(root(), "Viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 400}, {200, 200});
    viewport->gameObject()->addComponent<RectMask>();
    makeImage(viewport->gameObject(), "Long", {0, 0}, {200, 1000});
    // The viewport spans y 300 to 500 and its child -100 to 900. Both contain 450, but 700 lies in
    // the child alone, so only the mask can reject it.
    EXPECT_EQ(EventSystem::raycast(px({0, 450})).gameObject->name(), "Long");
    EXPECT_FALSE(EventSystem::raycast(px({0, 700})).valid()) << "clipped away by the mask";

    // An inactive object is not hit.
    label->gameObject()->setActive(false);
    // The tall child's rect also reaches the centre, so this miss needs the mask as well as the
    // inactive label.
    EXPECT_FALSE(EventSystem::raycast(px({0, 0})).valid());
}

TEST_F(EventSystemTest, TapClicksAndReleasingElsewhereDrags) {
    Image* image = makeImage(root(), "Button", {0, 0}, {300, 120});
    auto* rec = image->gameObject()->addComponent<Recorder>();
    tap(px({0, 0}), 3);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(rec->lastId, 3);

    rec->log.clear();
    pointer(PointerPhase::Down, px({0, 0}));
    // The release comes 300 pixels away with no move before it, so the release itself has to
    // produce the begin and drag calls. It also lands outside the image, which is only 120 units
    // high.
    pointer(PointerPhase::Up, px({0, 600}));
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag", "up", "end"})) << "no click";
}

TEST_F(EventSystemTest, DragStartsOnAnyMovementAndCancelsTheClick) {
    Image* pad = makeImage(root(), "Pad", {0, 0}, {600, 600});
    auto* rec = pad->gameObject()->addComponent<Recorder>();
    pointer(PointerPhase::Down, px({0, 0}));
    pointer(PointerPhase::Move, px({0, 0}) + Vector2(1, 0)); // one pixel is enough
    pointer(PointerPhase::Move, px({0, 0}) + Vector2(1, 5));
    pointer(PointerPhase::Up, px({0, 0}) + Vector2(1, 5));
    // The press and the drag are one object, so the click survives (a joystick pad).
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
    // The two moves add (1, 0) and (0, 5). The release is at the last position and adds nothing,
    // which is why the log holds just two drags.
    EXPECT_EQ(rec->dragged, Vector2(1, 5));
}

TEST_F(EventSystemTest, ButtonInsideAScrollViewClicksOnTapButNotOnDrag) {
    RectTransform* view = makeRect(root(), "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    view->gameObject()->addComponent<Image>();
    view->gameObject()->addComponent<RectMask>();
    auto* scroll = view->gameObject()->addComponent<ScrollRect>();
    RectTransform* content = makeRect(view->gameObject(), "Content", {0, 1}, {1, 1}, {0, 0}, {0, 2000}, {0.5f, 1});
    scroll->content = content;
    scroll->horizontal = false;
    // Without inertia the content rests where the drag left it, so the offset can be checked right
    // after the release.
    scroll->inertia = false;
    Image* face = makeImage(content->gameObject(), "Item", {0, 0}, {300, 120});
    face->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    face->rectTransform()->setAnchoredPosition({0, -100});
    auto* button = face->gameObject()->addComponent<Button>();
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });

    // The content's top edge sits at the view's top, y 300, and the item hangs 100 below it, so
    // its centre is at 200.
    const Vector2 onItem = px({0, 200});
    tap(onItem);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(events->isPointerHeld());

    drag(onItem, onItem + Vector2(0, 100));
    EXPECT_EQ(clicks, 1) << "a drag hands the pointer to the scroll view";
    EXPECT_NEAR(content->anchoredPosition().y, 200.f, 0.5f) << "100 px up is 200 canvas units";
}

TEST_F(EventSystemTest, PolledStateAndPlatformInputFeed) {
    makeImage(root(), "Pad", {0, 0}, {600, 600});
    // Through the platform input, as the app feeds it.
    Input::instance().injectPointer({kMouseLeft, PointerPhase::Down, px({0, 0}), {}, false});
    engine.frame();
    EXPECT_TRUE(events->pointerWentDown());
    EXPECT_TRUE(events->isPointerHeld());
    EXPECT_TRUE(events->isPointerHeld(kMouseLeft));
    EXPECT_TRUE(events->isPointerOverGameObject(kMouseLeft));
    // A frame without new input clears the went-down flag but leaves the pointer held until an up
    // event arrives.
    engine.frame();
    EXPECT_FALSE(events->pointerWentDown()) << "only in the frame it happened";
    EXPECT_TRUE(events->isPointerHeld());
    Input::instance().injectPointer({kMouseLeft, PointerPhase::Up, px({0, 0}), {}, false});
    engine.frame();
    EXPECT_TRUE(events->pointerWentUp());
    EXPECT_FALSE(events->isPointerHeld());
}

TEST_F(EventSystemTest, ASecondEventSystemIsIgnored) {
    auto* second = SceneObject::create("Another")->addComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), events);
    events->gameObject()->destroyNow();
    // The second system does not take over by itself when the current one is destroyed. It has to
    // be enabled again, as below, to become current.
    EXPECT_EQ(EventSystem::current(), nullptr);
    second->setEnabled(false);
    second->setEnabled(true);
    EXPECT_EQ(EventSystem::current(), second);
}

} // namespace
