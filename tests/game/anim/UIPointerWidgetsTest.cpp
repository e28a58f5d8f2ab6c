/*
 * Feeds pointer events through the event system and checks what a touch pad and a slider row
 * report back. The base fixture sets up screen, canvas and event system, and its `pointer` injects
 * one event and then runs one frame, so per-frame callbacks show up between events. The pad tests
 * compare a log of callbacks in order, while the slider tests compare the text shown at once with
 * the values reported on release. Objects are built by member initialisers, so the order in which
 * members are declared matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/anim/SliderItem.h"
#include "game/anim/UITouchObject.h"

using namespace vr;

namespace {

// A 540x960 screen with one unscaled overlay canvas (canvas units are pixels) and an event
// system; pointers are fed one engine frame per event.
class PointerWidgetsTest : public ::testing::Test {
protected:
    static constexpr Vector2 kCentre{270, 480};

    // `engine` is a member, so it is already running when this body starts. The screen size has to
    // be set before the canvas is placed, because the placement reads it. Derived fixtures use
    // `canvas` in their own initialisers, which works because the base constructor finishes first.
    PointerWidgetsTest() {
        Renderer::current().setHeadlessScreenSize(540, 960);
        SceneObject* c = SceneObject::create("Canvas");
        c->addComponent<RectTransform>();
        canvas = c->addComponent<Canvas>();
        canvas->placeOnScreen(UiSystem::tryCurrent()->screenSize());
        SceneObject::create("EventSystem")->addComponent<EventSystem>();
    }
    // A centred rect of `size` at `position` (pixels from the parent's centre).
    static SceneObject* rect(SceneObject* parent, const char* name, Vector2 position, Vector2 size) {
        SceneObject* o = SceneObject::create(name, &parent->transform());
        auto* r = o->addComponent<RectTransform>();
        // With both anchors on one point the size delta is the full size, whatever the size of the
        // parent.
        r->setAnchors(Vector2(0.5f), Vector2(0.5f));
        r->setSizeDelta(size);
        r->setAnchoredPosition(position);
        return o;
    }
    void pointer(PointerPhase phase, Vector2 at, int id = 0) {
        PointerEvent e;
        e.id = id;
        e.phase = phase;
        e.position = at;
        e.touch = true;
        EventSystem::current()->injectPointer(e);
        // The frame runs after the event is queued, so a press and its first "held" call both land
        // within one call of `pointer`.
        engine.frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }

    Engine engine;
    Canvas* canvas = nullptr;
};

// A 200x200 pad in the middle of the screen that logs what it reports.
class TouchObjectTest : public PointerWidgetsTest {
protected:
    SceneObject* pad = rect(canvas->gameObject(), "Pad", {0, 0}, {200, 200});
    UITouchObject* touch = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        pad->addComponent<Image>();
        touch = pad->addComponent<UITouchObject>();
        // Builds a callback that logs its label and the point cut to whole pixels, such as "begin
        // 270,480". The labels are string literals, so keeping the bare pointer is fine.
        auto note = [this](const char* what) {
            return [this, what](Vector2 p) {
                log.push_back(what + (" " + std::to_string(int(p.x))) + "," + std::to_string(int(p.y)));
            };
        };
        touch->AddListener(note("begin"), note("held"), note("drag"), note("up"));
        touch->m_OnPointerClick = note("click");
    }
};

TEST_F(TouchObjectTest, PressReportsItsDownPointEveryHeldFrameUntilLifted) {
    pointer(PointerPhase::Down, kCentre);
    pointer(PointerPhase::Move, kCentre + Vector2(20, 0));
    frames(2);
    pointer(PointerPhase::Up, kCentre + Vector2(20, 0));
    frames(2);
    // The press frame logs "begin" and "held", the move frame "drag" and "held", and the two idle
    // frames one "held" each. "held" keeps the down point 270 while "drag" and "up" carry the
    // current 290. The release frame logs no "held", the 20-pixel move doesn't cancel the click,
    // and the two frames after it add nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"begin 270,480", "held 270,480", "drag 290,480", "held 270,480",
                                             "held 270,480", "held 270,480", "up 290,480", "click 290,480"}));
    EXPECT_EQ(touch->pointerId(), UITouchObject::NoPointerId);
}

TEST_F(TouchObjectTest, ASecondFingerIsIgnoredWhileTheFirstHolds) {
    pointer(PointerPhase::Down, kCentre, 0);
    // The point 320,530 lies inside the pad, which spans 170 to 370 by 380 to 580, so the second
    // finger is turned away because of its id and not its position.
    pointer(PointerPhase::Down, kCentre + Vector2(50, 50), 1);
    pointer(PointerPhase::Move, kCentre + Vector2(60, 50), 1);
    pointer(PointerPhase::Up, kCentre + Vector2(60, 50), 1);
    EXPECT_EQ(touch->pointerId(), 0);
    log.clear();
    pointer(PointerPhase::Up, kCentre, 0);
    // Only the first entry is checked, since a click may follow the lift.
    EXPECT_EQ(log.front(), "up 270,480");
    log.clear();
    pointer(PointerPhase::Down, kCentre + Vector2(50, 50), 1); // free again: the other finger takes it
    EXPECT_EQ(log, (std::vector<std::string>{"begin 320,530", "held 320,530"}));
}

TEST_F(TouchObjectTest, APressLiftedWhileHiddenDoesNotBlockTheNextOne) {
    pointer(PointerPhase::Down, kCentre);
    pad->setActive(false);
    pointer(PointerPhase::Up, kCentre); // the hidden pad hears nothing
    pad->setActive(true);
    log.clear();
    // Uses the same pointer id as the lost press. If hiding the pad left that press in place, this
    // one would be taken for a second finger and log no "begin".
    pointer(PointerPhase::Down, kCentre + Vector2(-40, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"begin 230,490", "held 230,490"}));
}

// Title, value text, a 400 px wide slider (0..100 after Init) and its handle.
class SliderItemTest : public PointerWidgetsTest {
protected:
    // `row` and `bar` must be declared before the members that use them as parents, since members
    // are initialised in the order they are declared.
    SceneObject* row = rect(canvas->gameObject(), "Row", {0, 0}, {500, 100});
    Text* title = rect(row, "Title", {0, 40}, {200, 30})->addComponent<Text>();
    Text* value = rect(row, "Value", {200, 40}, {100, 30})->addComponent<Text>();
    SceneObject* bar = rect(row, "Bar", {0, 0}, {400, 40});
    Slider* slider = nullptr;
    SceneObject* handle = rect(bar, "Handle", {0, 0}, {40, 40});
    SliderItem* item = nullptr;
    std::vector<float> reported;

    void SetUp() override {
        bar->addComponent<Image>();
        slider = bar->addComponent<Slider>();
        // The slider is added first so that it can be found, and the texts and handle are assigned
        // before `Init`, which writes the title and value.
        item = row->addComponent<SliderItem>(); // finds the slider below it
        item->m_TitleText = title;
        item->m_ValueText = value;
        item->m_Handle = handle;
        item->Init(30, 100, "Music", [this](float v) { reported.push_back(v); });
    }
    // Screen point at `part` (0..1) along the bar.
    static Vector2 along(float part) { return kCentre + Vector2(-200 + 400 * part, 0); }
};

TEST_F(SliderItemTest, InitShowsTitleAndPercentWithoutReportingAChange) {
    EXPECT_EQ(title->text(), "Music");
    EXPECT_EQ(value->text(), "30%");
    EXPECT_EQ(slider->maxValue(), 100.f);
    EXPECT_EQ(slider->value(), 30.f);
    // A few frames give a delayed report the chance to appear, so the empty list means that none
    // is pending.
    frames(3);
    EXPECT_TRUE(reported.empty());
}

TEST_F(SliderItemTest, UserChangeShowsAtOnceAndIsReportedOnceOnRelease) {
    pointer(PointerPhase::Down, along(0.75f));
    EXPECT_EQ(value->text(), "75%");
    pointer(PointerPhase::Move, along(0.5f));
    EXPECT_EQ(value->text(), "50%");
    frames(3);
    EXPECT_TRUE(reported.empty()) << "still held";
    pointer(PointerPhase::Up, along(0.5f));
    frames(3);
    // One entry for the whole gesture: the 75 passed on the way is never reported, and the extra
    // frames don't repeat the 50.
    EXPECT_EQ(reported, std::vector<float>{50.f});
}

TEST_F(SliderItemTest, NotInteractableIgnoresPressesAndHidesTheHandle) {
    item->SetNotInteractable();
    EXPECT_FALSE(handle->activeSelf());
    pointer(PointerPhase::Down, along(0.9f));
    pointer(PointerPhase::Up, along(0.9f));
    EXPECT_EQ(slider->value(), 30.f);
    EXPECT_TRUE(reported.empty());
    item->SetInteractable();
    EXPECT_TRUE(handle->activeSelf());
    pointer(PointerPhase::Down, along(0.9f));
    pointer(PointerPhase::Up, along(0.9f));
    // Exactly one value also shows that the press ignored earlier isn't reported late, once the
    // item accepts input again.
    EXPECT_EQ(reported, std::vector<float>{90.f});
}

TEST_F(SliderItemTest, TextShowsWhatTheSliderHolds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Fractions keep their digits without padding zeros, values outside 0 to `max` are clamped
    // (150 to 100, -20 to 0), a `max` of 0 leaves only 0, and NaN becomes 0.
    struct Case {
        float value, max;
        const char* shown;
    } cases[] = {
        {49.6f, 100, "49.6%"}, {12.25f, 100, "12.25%"}, {150, 100, "100%"},
        {-20, 100, "0%"},      {40, 0, "0%"},           {nan, 100, "0%"},
    };
    for (const auto& c : cases) {
        item->Init(c.value, c.max, "Sound", [this](float v) { reported.push_back(v); });
        EXPECT_EQ(value->text(), c.shown) << c.value << " of " << c.max;
        // NaN passes through a plain less-than clamp, as its comparisons are false, so the
        // slider's own value is checked as well as the text.
        EXPECT_TRUE(std::isfinite(slider->value()));
    }
    frames(2);
    EXPECT_TRUE(reported.empty());
}

TEST_F(PointerWidgetsTest, SliderItemWithoutASliderStillShowsItsValue) {
    SceneObject* row = rect(canvas->gameObject(), "Bare", {0, 0}, {100, 30});
    auto* text = row->addComponent<Text>();
    auto* item = row->addComponent<SliderItem>();
    item->m_ValueText = text;
    int calls = 0;
    // There is no slider, title or handle here, so `Init` and both interactable calls must cope
    // with null members and still write the value text.
    item->Init(12, 100, "Bare", [&](float) { ++calls; });
    item->SetNotInteractable();
    item->SetInteractable();
    frames(2);
    EXPECT_EQ(text->text(), "12%");
    EXPECT_EQ(calls, 0);
    item->Init(std::numeric_limits<float>::infinity(), 100, "Bare", {});
    EXPECT_EQ(text->text(), "0%");
}

} // namespace
