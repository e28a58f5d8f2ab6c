/*
 * Checks what a player would see of panels, tips and guides: alpha, scale, draw order and the
 * object a touch meets, sampled at chosen moments of simulated time. Typically a test builds its
 * objects in code or from a template, steps the engine with frames() or seconds(), then reads the
 * state, so animations advance only where time is stepped. Touch checks go through hit(), which
 * lays the UI out before casting. Objects expected to disappear are watched through vr::Handle,
 * which turns false when they go, where a raw pointer would dangle.
 */
#include "tests/game/nav/UiNavFixture.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/nav/AlphaShowHideUI.h"
#include "game/nav/CircleGuidanceController.h"
#include "game/nav/GuidanceEventPenetrate.h"
#include "game/nav/RectGuidanceController.h"
#include "game/nav/ScaleTips.h"
#include "game/nav/TipsController.h"
#include "game/nav/TipsPanel.h"
#include "tests/game/nav/NavFixture.h"

using namespace navtest;

namespace {

// A plain panel with one image, as displays make them.
class TestPanel : public PanelCommon {
    VR_COMPONENT(TestPanel, PanelCommon)
};

// Registers the journal for the life of the test. The destructor clears the pointer before the
// journal member dies, and the engine in the base class is destroyed later still, so teardown
// finds no current journal instead of a dead one.
class PanelsTest : public UiNavTest {
protected:
    Journal journal;
    PanelsTest() { Journal::current = &journal; }
    ~PanelsTest() override { Journal::current = nullptr; }

    // The image gets alpha 0.8 rather than 1 so that a fade which returns to the authored value
    // can be told from one that simply ends fully opaque. The fade flag has to be set while the
    // object is inactive, since activation is what wakes the panel.
    TestPanel* panel(bool fadeIn = true) {
        vr::SceneObject* o = vr::SceneObject::create("Panel");
        o->addComponent<vr::RectTransform>();
        vr::SceneObject* img = vr::SceneObject::create("Image", &o->transform());
        img->addComponent<vr::RectTransform>();
        img->addComponent<vr::Image>()->setColor({1, 1, 1, 0.8f});
        o->setActive(false); // set up before it wakes, as a template would be
        auto* p = o->addComponent<TestPanel>();
        p->showDefaultFadeIn = fadeIn;
        o->setActive(true);
        return p;
    }
    static vr::SceneObject* makeCanvas() {
        vr::SceneObject* o = vr::SceneObject::create("Canvas");
        o->addComponent<vr::RectTransform>();
        o->addComponent<vr::Canvas>();
        return o;
    }
    // Works only for panels with a child named "Image", as panel() makes them; the lookup is not
    // checked for null.
    static float alphaOf(PanelCommon* p) {
        return p->gameObject()->findChild("Image")->getComponent<vr::Image>()->color().a;
    }
};

TEST_F(PanelsTest, ScalerFitsTheReferenceInsideEveryScreenShape) {
    struct Case {
        int w, h;
        float match;
    } cases[] = {{1080, 1920, 0}, {720, 1600, 0}, {1080, 2400, 0}, {2400, 1080, 1},
                 {1920, 1200, 1}, {1536, 2048, 1}, {1200, 1920, 1}, {1081, 1920, 1}};
    // Whichever match is chosen, the 1080 x 1920 reference must fit. At 720 x 1600, width gives a
    // scale of 0.667 and a height of 1280, which fits; height would give 0.833 and a width of 900,
    // which does not. 1081 x 1920 is the near-boundary case: one pixel wider than the reference
    // shape already switches to height. The half pixel of slack absorbs float rounding.
    for (const Case& c : cases) {
        const vr::Vector2 screen(float(c.w), float(c.h));
        EXPECT_EQ(PanelCommon::MatchWidthOrHeight(screen), c.match) << c.w << "x" << c.h;
        vr::CanvasScaler scaler;
        scaler.matchWidthOrHeight = PanelCommon::MatchWidthOrHeight(screen);
        const float scale = scaler.computeScale(screen);
        EXPECT_LE(1080 * scale, c.w + 0.5f) << c.w << "x" << c.h;
        EXPECT_LE(1920 * scale, c.h + 0.5f) << c.w << "x" << c.h;
    }
}

// A panel takes its layer from the position of its display in the stack: Home is 0, Levels 1 and
// Settings 2. The displays are loaded with a last argument of false, which keeps the ones below in
// place.
TEST_F(PanelsTest, PanelsOfDeeperDisplaysDrawOnTop) {
    auto* nav = vr::SceneObject::create("Root")->addComponent<ViewControllerNav>();
    Home* home = nav->LoadDisplay<Home>(false);
    Levels* levels = nav->LoadDisplay<Levels>({}, false, {}, false);
    Settings* settings = nav->LoadDisplay<Settings>({}, false, {}, false);
    TestPanel* low = panel();
    TestPanel* high = panel();
    low->SetViewController(levels);
    high->SetViewController(settings);
    EXPECT_EQ(low->layer(), 1);
    EXPECT_EQ(high->layer(), 2);
    EXPECT_GT(high->UICanvas()->effectiveSortingOrder(), low->UICanvas()->effectiveSortingOrder());
    TestPanel* outside = panel();
    outside->SetViewController(home);
    EXPECT_EQ(outside->layer(), 0);
    EXPECT_EQ(high->UICanvas()->worldCamera.get(), PanelCommon::uiCamera());
}

TEST_F(PanelsTest, FadeInAtTheFirstFrameUnlessTheOwnerShowsIt) {
    TestPanel* auto_ = panel(true);
    TestPanel* manual = panel(false);
    // One frame is enough for the fade to have started, yet far too short for it to finish, so the
    // alpha must already be below the authored 0.8.
    frames(1);
    EXPECT_LT(alphaOf(auto_), 0.8f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(alphaOf(auto_), 0.8f);
    EXPECT_FLOAT_EQ(alphaOf(manual), 0.8f); // as authored
    manual->PlayShowAnim(); // no alphas were taken: it fades to nothing
    seconds(0.5f);
    EXPECT_FLOAT_EQ(alphaOf(manual), 0.f);
}

TEST_F(PanelsTest, SecondLayerDrawsOverThePanelAndGoesWithIt) {
    vr::SceneObject* display = vr::SceneObject::create("Display");
    vr::SceneObject* o = vr::SceneObject::create("Panel", &display->transform());
    o->addComponent<vr::RectTransform>();
    vr::SceneObject* top = vr::SceneObject::create("Top", &o->transform());
    top->addComponent<vr::RectTransform>();
    o->setActive(false);
    auto* p = o->addComponent<TestPanel>();
    // The second layer has to be assigned before the panel wakes, because the canvas for it is
    // expected to exist as soon as the object is activated.
    p->uiSecondLayer = top;
    o->setActive(true);
    vr::Canvas* second = p->SecondUICanvas();
    ASSERT_TRUE(second);
    // The layer object is moved out of the panel and under the second canvas, so it no longer
    // shares the panel's own canvas or hierarchy.
    EXPECT_EQ(top->parent(), second->gameObject());
    EXPECT_EQ(second->sortingOrder, PanelCommon::secondLayerSortingOrder);
    vr::Camera* camera = second->worldCamera.get();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->gameObject()->name(), "SecondLayerUICamera");
    EXPECT_EQ(camera->depth, float(PanelCommon::secondUICameraLayer));
    frames(1);
    EXPECT_EQ(second->gameObject()->parent(), display); // follows the panel's owner
    // The second canvas is now a sibling of the panel, not a child, so switching the panel off
    // would not hide it by hierarchy alone; the panel has to pass the change on.
    o->setActive(false);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    // Handles are taken before the destroy, because the camera and canvas live outside the panel's
    // hierarchy and must be seen to go with it.
    vr::Handle<vr::Camera> cam(camera);
    vr::Handle<vr::Canvas> canvas(second);
    o->destroy();
    frames(1);
    EXPECT_FALSE(cam);
    EXPECT_FALSE(canvas);
}

// Blocking is not counted: two calls to BlockInteract() are undone by a single ReleaseBlock(). The
// probe at {20, 20} lies near a corner, so it also shows that the blocker reaches well beyond the
// middle of the screen.
TEST_F(PanelsTest, BlockerCatchesEveryTouchUntilReleased) {
    TestPanel* p = panel();
    seconds(0.5f);
    p->BlockInteract();
    p->BlockInteract(); // once
    EXPECT_EQ(hit({20, 20}), p->gameObject()->findChild("Block"));
    p->ReleaseBlock();
    frames(1);
    EXPECT_EQ(hit({20, 20}), nullptr);
}

// The samples trace the tip's life: opening at 0.1 s, full height from 0.3 s to 1.7 s, closing at
// 1.9 s and gone by 2.2 s. The bounds 0.05 to 0.95 demand a scale that is really in between, so a
// tip that jumps open or shut fails.
TEST_F(PanelsTest, ScaleTipOpensStaysAndGoes) {
    auto* tip = open<ScaleTips>(ResourceManager::scaleTips);
    ASSERT_TRUE(tip);
    vr::Handle<vr::SceneObject> root(tip->tipRoot.get());
    tip->SetContent("hello", {});
    EXPECT_EQ(tip->contentText->text(), "hello");
    struct Sample {
        float at;
        float lo, hi;
    } samples[] = {{0.1f, 0.05f, 0.95f}, {0.3f, 1, 1}, {1.0f, 1, 1}, {1.7f, 1, 1}, {1.9f, 0.05f, 0.95f}};
    float clock = 0;
    for (const Sample& s : samples) {
        // Sample times are absolute, so only the difference is stepped: going from 0.3 to 1.0 runs
        // 0.7 s, or 42 frames.
        seconds(s.at - clock);
        clock = s.at;
        const float y = tip->transform().localScale().y;
        EXPECT_GE(y, s.lo) << s.at;
        EXPECT_LE(y, s.hi) << s.at;
    }
    seconds(0.3f);
    EXPECT_FALSE(root); // the whole tip, canvas and all
}

// With an end callback the tip leaves its removal to the owner. The 2.5 s wait is longer than the
// 2.2 s after which a tip without a callback is gone, so a tip that removed itself would be
// noticed.
TEST_F(PanelsTest, ScaleTipCallsItsOwnerInsteadOfGoing) {
    auto* tip = open<ScaleTips>(ResourceManager::scaleTips);
    int ended = 0;
    tip->SetContent("hi", [&] { ++ended; });
    seconds(2.5f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(tip->gameObject());
}

// The members are initialised after the base constructors have run, so the engine already exists
// when the canvas and the controller are created.
class BubbleTest : public PanelsTest {
protected:
    vr::SceneObject* canvas = makeCanvas();
    TipsController* tips = vr::SceneObject::create("Tips")->addComponent<TipsController>();
    void show(const char* text) { tips->ShowTipsInfo(text, &canvas->transform(), {0, 0}); }
};

TEST_F(BubbleTest, SameTextKeepsTheBubbleAndAnotherReplacesIt) {
    show("one");
    TipsPanel* first = tips->Bubble();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Content(), "one");
    show("one");
    EXPECT_EQ(tips->Bubble(), first);
    // The handle must be taken before the second text is shown: the old bubble is gone by the time
    // show() returns, without a frame in between.
    vr::Handle<TipsPanel> old(first);
    show("two");
    EXPECT_FALSE(old);
    EXPECT_EQ(tips->Bubble()->Content(), "two");
}

// The first tap comes one frame after opening and takes two more, so it ends about 0.05 s in and
// must be ignored. The second starts about 0.55 s in, past the limit, and closes the bubble. The
// 0.8 s that follow leave room for the closing animation.
TEST_F(BubbleTest, OnlyALaterTapClosesTheBubble) {
    show("hint");
    vr::Handle<TipsPanel> bubble(tips->Bubble());
    frames(1);
    tap({500, 900}); // within 0.3 s of opening
    seconds(0.5f);
    EXPECT_TRUE(bubble);
    EXPECT_TRUE(tips->inShowing());
    tap({500, 900});
    seconds(0.8f);
    EXPECT_FALSE(bubble);
    EXPECT_FALSE(tips->inShowing());
}

// On an active object Hide and Show each call back once, and Show restores the authored alpha of
// 0.6. On an inactive one Show drops the alpha to 0 and sets isShowing, but the fade does not
// advance, so neither the alpha nor the callback count changes afterwards. Callers must not wait
// for that callback.
TEST_F(PanelsTest, AlphaShowOnAnInactiveObjectStaysHiddenAndNeverCallsBack) {
    vr::SceneObject* o = vr::SceneObject::create("Fader");
    o->addComponent<vr::RectTransform>();
    o->addComponent<vr::Image>()->setColor({1, 1, 1, 0.6f});
    auto* fader = o->addComponent<AlphaShowHideUI>();
    int calls = 0;
    fader->Hide([&] { ++calls; });
    seconds(0.5f);
    EXPECT_EQ(calls, 1);
    fader->Show([&] { ++calls; });
    seconds(0.5f);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(o->getComponent<vr::Image>()->color().a, 0.6f);
    o->setActive(false);
    fader->Show([&] { ++calls; });
    seconds(0.5f);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(o->getComponent<vr::Image>()->color().a, 0.f);
    EXPECT_TRUE(fader->isShowing);
}

TEST_F(PanelsTest, CircleGuideLetsTouchesThroughOnlyOnItsTarget) {
    // The target: a button-sized image on an ordinary overlay canvas under the guide.
    vr::SceneObject* screen = makeCanvas();
    vr::SceneObject* t = vr::SceneObject::create("Target", &screen->transform());
    auto* rt = t->addComponent<vr::RectTransform>();
    rt->setSizeDelta({100, 100});
    // The offset is from the centre of the canvas, with y pointing up. On a 540 x 960 screen the
    // centre is (270, 480), so the target sits at (370, 280), which is the point probed below.
    rt->setAnchoredPosition({100, -200});
    auto* target = t->addComponent<vr::Image>();
    auto* guide = open<CircleGuidanceController>(ResourceManager::guidePath);
    ASSERT_TRUE(guide);
    int clicked = 0;
    guide->ShowGuide(0.3f, target, "here", [&] { ++clicked; }, 0);
    seconds(0.2f);
    const vr::Vector2 onTarget(270 + 100, 480 - 200); // overlay units are screen pixels
    // The guide's own button lies over the target and is what the tap meets; the dim never is.
    vr::SceneObject* top = hit(onTarget);
    EXPECT_TRUE(top == guide->guideButton->gameObject() || top == t) << (top ? top->name() : "nothing");
    EXPECT_EQ(hit({30, 900}), guide->mask->gameObject());
    // With the button out of the way the ray meets the dim itself, which shows that the hole in
    // it, and not just the button on top, lets the touch through.
    guide->guideButton->gameObject()->setActive(false);
    EXPECT_EQ(hit(onTarget), t); // through the dim to the target itself
    guide->guideButton->gameObject()->setActive(true);
    seconds(1.5f);
    // Closed in on the circle round the target: 100 px are 200 units of the guide's 1080-wide
    // canvas on this 540-pixel screen.
    EXPECT_NEAR(guide->Radius(), std::sqrt(2.f) * 100, 6);
    EXPECT_NEAR(guide->mask->color().a, SpotlightGuide::maskAlpha, 1e-4f);

    // The click is invoked directly, so this checks the callback and the closing, not the route of
    // a touch. The content stays until the closing animation ends, hence the wait.
    guide->guideButton->onClick.invoke();
    EXPECT_EQ(clicked, 1);
    seconds(0.3f);
    EXPECT_FALSE(guide->content->activeSelf());
}

TEST_F(PanelsTest, RectGuideClosesItsBoxOnTheTargetAndBlocksAllWithoutOne) {
    vr::SceneObject* screen = makeCanvas();
    vr::SceneObject* t = vr::SceneObject::create("Target", &screen->transform());
    auto* rt = t->addComponent<vr::RectTransform>();
    rt->setSizeDelta({120, 60});
    auto* target = t->addComponent<vr::Image>();

    // A guide built as its template would be: content with a box-holed dim.
    vr::SceneObject* root = vr::SceneObject::create("RectGuide");
    root->addComponent<vr::RectTransform>();
    vr::SceneObject* content = vr::SceneObject::create("Content", &root->transform());
    content->addComponent<vr::RectTransform>()->setAnchors({0, 0}, {1, 1});
    vr::SceneObject* maskObject = vr::SceneObject::create("Mask", &content->transform());
    auto* maskRect = maskObject->addComponent<vr::RectTransform>();
    maskRect->setAnchors({0, 0}, {1, 1});
    auto* mask = maskObject->addComponent<vr::Image>();
    mask->setMaterial(std::make_shared<vr::Material>(vr::ShaderPreset::UiMaskRect));
    // The filter answers whether the dim catches a touch at a point: true stops the touch there,
    // false lets it pass to what lies below.
    auto* filter = maskObject->addComponent<GuidanceEventPenetrate>();
    // Content and mask must be in place before the controller wakes, so the root is kept inactive
    // while they are assigned.
    root->setActive(false);
    auto* guide = root->addComponent<RectGuidanceController>();
    guide->showDefaultFadeIn = false;
    guide->content = content;
    guide->mask = mask;
    root->setActive(true);

    content->setActive(true);
    const vr::Vector2 middle(270, 480); // where the target is
    EXPECT_TRUE(filter->isRaycastLocationValid(middle, nullptr)); // no target: every touch is stopped
    EXPECT_EQ(hit({10, 10}), maskObject);
    guide->ShowGuide(target, "", {}, 3.f);
    EXPECT_EQ(filter->target.get(), target);
    EXPECT_FALSE(filter->isRaycastLocationValid(middle, nullptr)); // the target's touches get through
    // The target is 120 pixels wide and centred at x 270, so it ends at 330; the probe at 340 is
    // just outside and must be stopped.
    EXPECT_TRUE(filter->isRaycastLocationValid({270 + 70, 480}, nullptr));
    EXPECT_EQ(hit({10, 10}), maskObject);
    seconds(2.5f);
    // 120 x 60 pixels are 240 x 120 units of the guide's canvas on this screen.
    EXPECT_NEAR(guide->HalfSize().x, 120, 2);
    EXPECT_NEAR(guide->HalfSize().y, 60, 2);
    EXPECT_TRUE(content->activeSelf());
    // The guide was given 3 s. It is still up at 2.5 s and must be gone at 3.5 s.
    seconds(1);
    EXPECT_FALSE(content->activeSelf()); // hid itself after its time
}

} // namespace
