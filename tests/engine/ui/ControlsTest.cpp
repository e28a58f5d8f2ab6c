/*
 * Drives buttons, toggles, sliders and scroll views with simulated pointers and checks their
 * tints, values and callbacks. The base fixture builds toggles, and the slider and scroll fixtures
 * derive from it and set up one control each before every test. A small script component stands at
 * the receiving end of calls bound by name, either from a template or added in code. Motion over
 * time, as in scrolling, is checked by running engine frames between the readings.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/assets/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/LogCapture.h"

using namespace vr;
using namespace vr::test;

namespace {

// A panel script that buttons call by name.
class MenuScript : public Component {
    VR_COMPONENT(MenuScript, Component)
public:
    int opened = 0;
    int level = 0;
    // Starts outside the 0 to 1 range of the template's slider, so a call that never came cannot
    // pass for a real value.
    float volume = -1;
    static void Describe(TypeBuilder<MenuScript>& t) {
        // Bindings look methods up by these strings. The three take nothing, an int and a float,
        // so a plain call, a fixed argument and a passed-on value are all covered.
        t.method("OnOpen", &MenuScript::OnOpen).method("OnLevel", &MenuScript::OnLevel).method("OnVolume", &MenuScript::OnVolume);
    }
    void OnOpen() { ++opened; }
    void OnLevel(int n) { level = n; }
    void OnVolume(float v) { volume = v; }
};
// Makes the type known by name, so that a template entry of type MenuScript can create one.
VR_REGISTER_COMPONENT(MenuScript);

class ControlsTest : public UiFixture {
protected:
    static Vector2 px(Vector2 units) { return Vector2(270, 480) + units * 0.5f; }

    Toggle* makeToggle(const std::string& name, ToggleGroup* group, bool on, Vector2 at) {
        Image* face = makeImage(root(), name, at, {100, 100});
        auto* t = face->gameObject()->addComponent<Toggle>();
        // Set before the toggle joins its group, so it enters the group already on or off.
        t->setIsOnWithoutNotify(on);
        t->setGroup(group);
        return t;
    }
};

TEST_F(ControlsTest, ButtonTintsWhilePressedAndStaysQuietWhenNotInteractable) {
    Image* face = makeImage(root(), "Button", {0, 0}, {300, 120});
    auto* button = face->gameObject()->addComponent<Button>();
    button->colors.fadeDuration = 0; // each state shows at once (fades are tested on their own)
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    // Press and release are sent apart, so the pressed tint can be read between them; the click is
    // counted once the release is done.
    pointer(PointerPhase::Down, px({0, 0}));
    EXPECT_EQ(face->tint(), button->colors.pressedColor);
    pointer(PointerPhase::Up, px({0, 0}));
    EXPECT_EQ(face->tint(), button->colors.normalColor);
    EXPECT_EQ(clicks, 1);

    button->setInteractable(false);
    EXPECT_EQ(face->tint(), button->colors.disabledColor);
    tap(px({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
    auto* group = root()->addComponent<ToggleGroup>();
    Toggle* a = makeToggle("A", group, true, {-200, 0});
    Toggle* b = makeToggle("B", group, false, {0, 0});
    Toggle* c = makeToggle("C", group, false, {200, 0});
    std::vector<std::string> changes;
    for (Toggle* t : {a, b, c})
        t->onValueChanged.addListener([&, t](bool on) { changes.push_back(t->gameObject()->name() + (on ? "+" : "-")); });

    tap(px({0, 0}));
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(c->isOn());
    // The old toggle goes off before the new one reports on, and C, which was off already, reports
    // nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));

    // Tapping the one that is on cannot leave the group empty.
    tap(px({0, 0}));
    EXPECT_TRUE(b->isOn());

    // Without notification: the state moves, listeners hear nothing.
    changes.clear();
    c->setIsOnWithoutNotify(true);
    EXPECT_TRUE(c->isOn());
    EXPECT_FALSE(b->isOn());
    EXPECT_TRUE(changes.empty());

    // Lifts the rule that one toggle must stay on, so the last one can be switched off and is the
    // only one to report.
    group->allowSwitchOff = true;
    c->setIsOn(false);
    EXPECT_FALSE(group->anyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"C-"}));
}

TEST_F(ControlsTest, ToggleCheckShowsOnlyWhileOn) {
    Toggle* t = makeToggle("T", nullptr, false, {0, 0});
    Image* check = makeImage(t->gameObject(), "Check", {0, 0}, {60, 60});
    // The check lies over the middle of the toggle, where the tap lands. Taking it out of raycasts
    // leaves the toggle's own face to be hit.
    check->raycastTarget = false;
    t->setGraphic(check);
    // The check is hidden through its tint's alpha; its object stays as it is.
    EXPECT_EQ(check->tint().a, 0.f);
    tap(px({0, 0}));
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(check->tint().a, 1.f);
}

class SliderTest : public ControlsTest {
protected:
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    void SetUp() override {
        // 800 wide bar at the centre; its fill area and handle area span it.
        RectTransform* bar = makeRect(root(), "Slider", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 60});
        bar->gameObject()->addComponent<Image>();
        // The fill starts with both x anchors at 0, so it has no width. The slider widens it by
        // moving the right anchor, which makes the anchor equal to the normalized value.
        fill = makeRect(makeRect(bar->gameObject(), "FillArea", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject(), "Fill",
                        {0, 0}, {0, 1}, {0, 0}, {0, 0});
        // The handle keeps its 60 units of width and is moved by its anchors, along an area as
        // wide as the bar.
        handle = makeRect(makeRect(bar->gameObject(), "HandleArea", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject(),
                          "Handle", {0, 0}, {0, 1}, {0, 0}, {60, 0});
        slider = bar->gameObject()->addComponent<Slider>();
        slider->setMinValue(10);
        slider->setMaxValue(20);
        slider->setFillRect(fill);
        slider->setHandleRect(handle);
    }
};

TEST_F(SliderTest, DraggingSetsTheValueFromThePointer) {
    std::vector<float> heard;
    slider->onValueChanged.addListener([&](float v) { heard.push_back(v); });
    // Press at a quarter, drag to three quarters, then beyond the end.
    drag(px({-200, 0}), px({200, 0}), 4);
    // The bar runs from -400 to 400 units. The press at -200 is a quarter along, 10 + 0.25 x 10 =
    // 12.5, and the release at 200 is three quarters along, 17.5.
    EXPECT_NEAR(slider->value(), 17.5f, 1e-3f);
    EXPECT_NEAR(heard.front(), 12.5f, 1e-3f);
    EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-4f);
    EXPECT_NEAR(handle->anchorMin().x, 0.75f, 1e-4f);
    // 900 units lies far beyond the bar's end at 400, so the value stops at the maximum.
    drag(px({0, 0}), px({900, 0}), 2);
    EXPECT_EQ(slider->value(), 20.f);

    slider->setWholeNumbers(true);
    // With whole numbers on, 13.4 is rounded to 13 even when set without notifying.
    slider->setValueWithoutNotify(13.4f);
    EXPECT_EQ(slider->value(), 13.f);
}

TEST_F(SliderTest, ZeroRangeAndBadValuesStayFinite) {
    // Minimum and maximum are now both 10, so the normalized value would be 0 / 0; it has to come
    // out as 0.
    slider->setMaxValue(10);
    EXPECT_EQ(slider->normalizedValue(), 0.f);
    // NaN fails every comparison and could slip through a plain clamp, so the value must be shown
    // to stay at 10.
    slider->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->value(), 10.f);
    tap(px({0, 0}));
    EXPECT_EQ(slider->value(), 10.f);
}

TEST_F(ControlsTest, TemplateButtonCallsItsBoundMethod) {
    const std::string json = R"({
      "name": "Menu",
      "components": [{"type": "RectTransform", "sizeDelta": [1080, 1920]}, {"type": "MenuScript"}],
      "children": [
        {"name": "Play", "components": [
          {"type": "RectTransform", "sizeDelta": [300, 120], "anchoredPosition": [0, 0]},
          {"type": "Image", "color": "#FF8A5B"},
          {"type": "Button", "onClick": [
            {"target": {"ref": ""}, "component": "MenuScript", "method": "OnOpen"},
            {"target": {"ref": ""}, "method": "OnLevel", "argument": 7}]}]},
        {"name": "Volume", "components": [
          {"type": "RectTransform", "sizeDelta": [600, 60], "anchoredPosition": [0, -400]},
          {"type": "Image"},
          {"type": "Slider", "onValueChanged": [{"target": {"ref": ""}, "method": "OnVolume"}]}]}
      ]})";
    auto prefab = Template::fromJson(json, "menu.prefab");
    ASSERT_TRUE(prefab);
    SceneObject* menu = prefab->instantiate(&root()->transform());
    auto* script = menu->getComponent<MenuScript>();
    ASSERT_TRUE(script);
    tap(px({0, 0}));
    EXPECT_EQ(script->opened, 1);
    EXPECT_EQ(script->level, 7);
    // No fixed argument: the slider's own value is passed.
    tap(px({150, -400}));
    // The slider is 600 units wide, so 150 right of its centre is (150 + 300) / 600 = 0.75 of its
    // range.
    EXPECT_NEAR(script->volume, 0.75f, 1e-3f);

    // A second copy calls its own script, not the first one's.
    SceneObject* copy = prefab->instantiate(&root()->transform());
    // Moves the copy's Play button up to 600, well clear of the first one at 0, so the tap can
    // reach only the copy.
    copy->getComponent<RectTransform>()->setAnchoredPosition({0, 600});
    tap(px({0, 600}));
    EXPECT_EQ(copy->getComponent<MenuScript>()->opened, 1);
    EXPECT_EQ(script->opened, 1);
}

TEST_F(ControlsTest, BrokenBindingLogsAndTheOtherCallsStillRun) {
    Image* face = makeImage(root(), "Button", {0, 0}, {300, 120});
    auto* script = face->gameObject()->addComponent<MenuScript>();
    auto* button = face->gameObject()->addComponent<Button>();
    // The two broken calls, an unknown method and an unknown component, stand ahead of the good
    // one, so it runs only if a failure does not end the loop. The good one names no component and
    // is found by its method.
    button->onClick.persistentCalls.push_back({face->gameObject(), "MenuScript", "NoSuchMethod", {}});
    button->onClick.persistentCalls.push_back({face->gameObject(), "Nope", "OnOpen", {}});
    button->onClick.persistentCalls.push_back({face->gameObject(), "", "OnOpen", {}});
    // Must exist before the press, so that it catches the one error each broken call logs.
    LogCapture log;
    button->press();
    EXPECT_EQ(script->opened, 1);
    EXPECT_EQ(log.errors().size(), 2u);
}

class ScrollTest : public ControlsTest {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    void SetUp() override {
        RectTransform* view = makeRect(root(), "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
        view->gameObject()->addComponent<Image>();
        scroll = view->gameObject()->addComponent<ScrollRect>();
        // Hung from the top edge by its own top, 2000 units high in a 600 unit view. Position 0
        // shows the top, and y grows to 1400 as the content moves up to its end.
        content = makeRect(view->gameObject(), "Content", {0, 1}, {1, 1}, {0, 0}, {0, 2000}, {0.5f, 1});
        scroll->content = content;
        scroll->horizontal = false;
    }
    // A quick flick: press, three fast moves, release.
    void flick(float pixels) {
        // Pixels count double in canvas units, so a flick of 60 pulls the content by 120. Positive
        // values pull it up, towards its end.
        const Vector2 at = px({0, 0});
        pointer(PointerPhase::Down, at);
        for (int i = 1; i <= 3; ++i) pointer(PointerPhase::Move, at + Vector2(0, pixels * float(i) / 3.f));
        pointer(PointerPhase::Up, at + Vector2(0, pixels));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
};

TEST_F(ScrollTest, InertiaGlidesOnAndSlowsToAStop) {
    flick(60); // 120 units
    const float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0.f);
    frames(10);
    const float later = content->anchoredPosition().y;
    EXPECT_GT(later, released);
    frames(600);
    // Exactly zero: the glide has to end in a real stop and not go on in ever smaller steps, or
    // the position below would still drift.
    EXPECT_EQ(scroll->velocity().y, 0.f);
    const float rest = content->anchoredPosition().y;
    frames(10);
    EXPECT_EQ(content->anchoredPosition().y, rest);
}

TEST_F(ScrollTest, ClampedStopsAtTheEdgesAndElasticSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // The content is already at its top, so the pull of 200 units must leave it at 0.
    flick(-100); // pulling the top edge down
    frames(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 0.01f);
    flick(5000); // past the bottom end: 2000 - 600 is the most
    frames(300);
    EXPECT_NEAR(content->anchoredPosition().y, 1400.f, 0.01f);

    scroll->movementType = ScrollRect::MovementType::Elastic;
    // The content rests at 1400 from the flick before, so all of this upward drag goes past the
    // end.
    drag(px({0, 0}), px({0, 200}), 4);
    EXPECT_GT(content->anchoredPosition().y, 1400.f) << "stretched past the end while held";
    frames(300);
    // The spring gets a whole unit of slack, where the hard clamp above is held to a hundredth.
    EXPECT_NEAR(content->anchoredPosition().y, 1400.f, 1.f);
}

} // namespace
