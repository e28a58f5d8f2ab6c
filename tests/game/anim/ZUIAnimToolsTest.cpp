/*
 * Runs UI tweens on a small panel tree and checks where they land and how often they call back.
 * The fixture builds the tree and the tool that animates it; its callback adds to a shared tally.
 * A test starts a tween, steps frames of 1/60 s and reads positions or colours back from the
 * components. Final values are compared exactly, because a finished tween has to sit on its target
 * and not near it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/anim/ZUIAnimTools.h"
#include "tests/support/LogCapture.h"

using namespace vr;
using Ease = ZUIAnimTools::EaseType;

namespace {

// Panel (image) > Label (text), Icon (image), Photo (raw image).
class ZUIAnimToolsTest : public ::testing::Test {
protected:
    // Members are built in this order: the engine before the objects, and the panel before the
    // children that name it as parent.
    Engine engine;
    SceneObject* panel = uiObject("Panel", nullptr);
    SceneObject* label = uiObject("Label", panel);
    SceneObject* icon = uiObject("Icon", panel);
    SceneObject* photo = uiObject("Photo", panel);
    Image* panelImage = panel->addComponent<Image>();
    Text* labelText = label->addComponent<Text>();
    Image* iconImage = icon->addComponent<Image>();
    RawImage* photoImage = photo->addComponent<RawImage>();
    ZUIAnimTools* tool = panel->addComponent<ZUIAnimTools>();
    int calls = 0;

    static SceneObject* uiObject(const char* name, SceneObject* parent) {
        SceneObject* o = SceneObject::create(name, parent ? &parent->transform() : nullptr);
        o->addComponent<RectTransform>();
        return o;
    }
    // A move takes its first step inside the call that starts it, so a frame has to pass
    // beforehand to give it a frame time.
    void SetUp() override { engine.frame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    ZUIAnimTools::Callback counter() {
        return [this] { ++calls; };
    }
    Transform* root() { return &panel->transform(); }
};

// A step is 100 / 60 / 0.11 = 15.15 units. The call makes the first and six frames make it seven,
// or 106.06, past the target; only the next frame sets 100. The last three frames would expose a
// second callback.
TEST_F(ZUIAnimToolsTest, LineMoveOvershootsThenLandsOneFrameLater) {
    auto* rect = icon->getComponent<RectTransform>();
    tool->RectMove(rect, {100, 0}, 0.11f, counter(), Ease::Line);
    EXPECT_NEAR(rect->anchoredPosition().x, 100.f / 60 / 0.11f, 1e-3f); // first step at once
    frames(6);
    EXPECT_GT(rect->anchoredPosition().x, 100.f);
    frames(1);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 0));
    frames(3);
    EXPECT_EQ(calls, 1);
}

// 0.5 s is 30 frames, so one linear step takes 1/30 off the alpha. Unlike a move, the call itself
// writes nothing.
TEST_F(ZUIAnimToolsTest, AlphaFadeStartsNextFrameAndEndsOnTheTarget) {
    tool->UIAlpha(root(), 0.f, 0.5f, counter(), Ease::Line);
    EXPECT_EQ(panelImage->color().a, 1.f);
    frames(1);
    EXPECT_NEAR(iconImage->color().a, 1.f - 1.f / 30, 1e-4f);
    frames(40);
    for (Graphic* g : std::initializer_list<Graphic*>{panelImage, labelText, iconImage, photoImage})
        EXPECT_EQ(g->color().a, 0.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ZUIAnimToolsTest, ListFadeUsesTheFirstListEntryBeyondAList) {
    labelText->setColor({0.2f, 0.3f, 0.4f, 1.f});
    std::vector<float> img, txt, raw;
    ZUIAnimTools::GetImgTxtAlpha(root(), img, txt, raw);
    EXPECT_EQ(img.size(), 2u);
    EXPECT_EQ(txt.size(), 1u);
    EXPECT_EQ(raw.size(), 1u);
    // Starting from 0 shows that the 0.5 read below was written by the fade.
    tool->SetImgTxtAlpha(root(), 0.f);
    tool->UIAlpha(root(), {0.5f}, {}, {}, 0.2f);
    frames(20);
    EXPECT_EQ(panelImage->color().a, 0.5f);
    EXPECT_EQ(iconImage->color().a, 0.5f);  // beyond the image list: its first entry
    EXPECT_EQ(labelText->color().a, 0.5f);  // empty text list: the default too
    EXPECT_EQ(photoImage->color().a, 0.5f);
    EXPECT_FLOAT_EQ(labelText->color().g, 0.3f); // colour channels untouched
}

// 0.25 s is 15 frames: too early for the callback after 10, over after 20. The panel lies outside
// the given root and keeps its alpha.
TEST_F(ZUIAnimToolsTest, FadeOfASubtreeWithoutGraphicsStillCallsBackInTime) {
    SceneObject* empty = uiObject("Empty", panel);
    tool->UIAlpha(&empty->transform(), 0.f, 0.25f, counter());
    frames(10);
    EXPECT_EQ(calls, 0);
    frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(panelImage->color().a, 1.f);
}

// No tween can start in either case, so the handle is false and the callback runs before the call
// returns. A caller waiting for it is not left hanging.
TEST_F(ZUIAnimToolsTest, MissingRootOrInactiveToolCallsBackAtOnce) {
    test::LogCapture log;
    EXPECT_FALSE(tool->UIAlpha(nullptr, 0.f, 1.f, counter()));
    EXPECT_TRUE(log.contains("imgTxt == null!"));
    EXPECT_EQ(calls, 1);
    panel->setActive(false);
    EXPECT_FALSE(tool->UIAlpha(root(), 0.f, 1.f, counter()));
    EXPECT_TRUE(log.contains("!gameObject.activeInHierarchy"));
    EXPECT_EQ(calls, 2);
}

// The first tween passes false and colours the panel alone. The second leaves that argument out
// and reaches the children too.
TEST_F(ZUIAnimToolsTest, ColourTweenEndsExactlyAndCallsBackFromItsRoutine) {
    tool->UIColor(root(), Color{1, 0, 0, 1}, 0.2f, counter(), Ease::Curve, false);
    frames(20);
    EXPECT_EQ(panelImage->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(iconImage->color(), (Color{1, 1, 1, 1})); // children left alone without includeChild
    EXPECT_EQ(calls, 1);
    tool->UIColor(root(), Color{0, 0, 1, 1}, 0.2f);
    frames(20);
    EXPECT_EQ(iconImage->color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(labelText->color(), (Color{0, 0, 1, 1}));
}

// The stop comes after 5 of 30 frames and freezes the alpha there, but the callback still arrives.
// Stopping a fade does not cancel what its caller planned for the end.
TEST_F(ZUIAnimToolsTest, StopAllAnimHaltsTweensButScheduledCallbacksFire) {
    tool->UIAlpha(root(), 0.f, 0.5f, counter());
    frames(5);
    tool->StopAllAnim();
    const float held = panelImage->color().a;
    frames(40);
    EXPECT_EQ(panelImage->color().a, held);
    EXPECT_EQ(calls, 1);
}

// A move on a destroyed tool drops its callback, while a fade runs it at once. No frame may run
// between the destroy and these calls, or the tool pointer would dangle.
TEST_F(ZUIAnimToolsTest, DestroyedToolDoesNothingForMovesAndCallsBackForFades) {
    auto* rect = icon->getComponent<RectTransform>();
    SceneObject::destroy(tool); // deferred: the memory stays until the frame ends
    EXPECT_FALSE(tool->RectMove(rect, {50, 0}, 0.1f, counter(), Ease::Line));
    EXPECT_EQ(calls, 0);
    tool->UIAlpha(root(), 0.f, 0.1f, counter());
    EXPECT_EQ(calls, 1);
}

// With false as the last argument the icon and label are still coloured, but the raw image stays
// white.
TEST_F(ZUIAnimToolsTest, SetAndReadColoursAtOnce) {
    tool->SetImgTxtColor(root(), Color{0, 1, 0, 0.5f}, false);
    std::vector<Color> img, txt, raw;
    ZUIAnimTools::GetImgTxtOringinalColor(root(), img, txt, raw);
    EXPECT_EQ(img, (std::vector<Color>{{0, 1, 0, 0.5f}, {0, 1, 0, 0.5f}}));
    EXPECT_EQ(txt, (std::vector<Color>{{0, 1, 0, 0.5f}}));
    EXPECT_EQ(raw, (std::vector<Color>{{1, 1, 1, 1}})); // raw images keep theirs
    tool->SetImgTxtListColor({iconImage}, {}, Color{0, 0, 0, 1});
    EXPECT_EQ(iconImage->color(), (Color{0, 0, 0, 1}));
}

// Each UI tween given no length (zero while time stands still, or not a number) must land on
// its target, end, and call back, instead of waiting forever or never writing.
TEST_F(ZUIAnimToolsTest, TweensWithoutLengthLandEndAndCallBack) {
    auto* rect = icon->getComponent<RectTransform>();
    const Color green{0, 1, 0, 1};
    struct Tween {
        const char* name;
        std::function<RoutineHandle(float time)> start;
        std::function<bool()> landed;
    };
    // The targets differ from the values reset before each run, so a tween that never writes
    // cannot pass as landed.
    const Tween tweens[] = {
        {"move", [&](float t) { return tool->RectMove(rect, {40, 0}, t, counter(), Ease::Line); },
         [&] { return rect->anchoredPosition() == Vector2(40, 0); }},
        {"fade", [&](float t) { return tool->UIAlpha(root(), 0.25f, t, counter(), Ease::Curve); },
         [&] {
             return panelImage->color().a == 0.25f && labelText->color().a == 0.25f && photoImage->color().a == 0.25f;
         }},
        {"list fade", [&](float t) { return tool->UIAlpha(root(), {0.5f, 0.75f}, {0.5f}, {0.5f}, t, counter()); },
         [&] {
             // Image alphas go by position: entry 0 to the panel, entry 1 to the icon.
             return panelImage->color().a == 0.5f && iconImage->color().a == 0.75f && photoImage->color().a == 0.5f;
         }},
        {"colour", [&](float t) { return tool->UIColor(root(), green, t, counter(), Ease::OutSine, true); },
         [&] { return iconImage->color() == green && labelText->color() == green; }},
    };
    // With time scale 0 the elapsed time never grows, and a share of a zero length would be 0 / 0.
    // NaN compares false with any number, so waiting for the elapsed time to reach it would never
    // end; that case must also log one error.
    const struct {
        const char* name;
        float time, timeScale;
        size_t errors;
    } lengths[] = {{"zero while time stands", 0.f, 0.f, 0}, {"NaN", std::nanf(""), 1.f, 1}};
    for (const auto& length : lengths)
        for (const Tween& tween : tweens) {
            // Undoes the previous tween, whose end state could make the next one look landed.
            rect->setAnchoredPosition({0, 0});
            tool->SetImgTxtColor(root(), Color{1, 1, 1, 1}, true);
            tool->SetImgTxtAlpha(root(), 1.f);
            calls = 0;
            Time::setTimeScale(length.timeScale);
            test::LogCapture log;
            const RoutineHandle r = tween.start(length.time);
            // Two frames, since a fade does not begin until the frame after its call.
            frames(2);
            EXPECT_TRUE(tween.landed()) << tween.name << ", " << length.name;
            EXPECT_FALSE(r.running()) << tween.name << ", " << length.name;
            EXPECT_EQ(calls, 1) << tween.name << ", " << length.name;
            EXPECT_EQ(log.errors().size(), length.errors) << tween.name << ", " << length.name;
        }
}

} // namespace
