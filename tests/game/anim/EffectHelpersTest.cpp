/*
 * Checks a set of small animation and UI helpers by their visible results: scales, positions, bar
 * fill, texts and callback counts. The pure functions run under plain TEST with tables of inputs.
 * The components need a running engine, so they use EffectHelpersTest, whose frames(n) steps the
 * engine at 60 frames a second. A typical test builds scene objects, sets public fields, starts
 * the effect, steps past its duration and reads the object back. Fields that an effect reads when
 * it starts must be set before that start, and frame counts carry a few frames of slack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/anim/AddNumAnim.h"
#include "game/anim/DelayDestroy.h"
#include "game/anim/EngineUIUtility.h"
#include "game/anim/FromTShow.h"
#include "game/anim/ItemListPanel.h"
#include "game/anim/RewardAnim.h"
#include "game/anim/SelfRotate.h"
#include "game/anim/SetChildsPos.h"
#include "game/anim/SliderValueChange.h"
#include "game/anim/SpriteFitScreen.h"
#include "game/anim/TransformPoints.h"
#include "game/anim/UIBrightEffect.h"
#include "game/anim/UILightEffect.h"
#include "tests/game/anim/WidgetFixture.h"
#include "tests/support/LogCapture.h"

using namespace vr;
using Fit = SpriteFitScreen::FitType;

namespace {

using EffectHelpersTest = vr::test::WidgetTest;

TEST(SpriteFitScreen, ScalesForTheScreenShape) {
    struct Case {
        Fit type;
        float r, baseOnWidth;
        bool clipOne;
        Vector3 want;
    } cases[] = {
        {Fit::EqualProportion, 0.8f, 1, true, {1.25f, 1.25f, 1}},  // 1080 x 2400
        {Fit::EqualProportion, 1.f, 0.5f, true, {1, 1, 1}},
        {Fit::EqualProportion, 1.5f, 1, true, {1, 1, 1}},
        {Fit::EqualProportion, 1.5f, 0, false, {1.5f, 1.5f, 1}},
        {Fit::NorEqualProportion, 0.8f, 1, true, {0.8f, 1, 1}},
        {Fit::NorEqualProportion, 2.f, 0, true, {1, 0.5f, 1}},
        {Fit::EqualProportion, 0.f, 1, true, {1, 1, 1}}, // no screen: the reference shape
        // Weights outside [0, 1] are clamped: 2 at r = 2 would divide by a zero m.
        {Fit::NorEqualProportion, 2.f, 2, true, {2, 1, 1}},
        {Fit::NorEqualProportion, 0.8f, -1, true, {1, 1.25f, 1}},
        {Fit::NorEqualProportion, 0.8f, std::nanf(""), true, {1, 1.25f, 1}},
        {Fit::EqualProportion, 0.8f, 3, true, {1.25f, 1.25f, 1}},
        // Aspects of no use read as the reference shape.
        {Fit::NorEqualProportion, std::numeric_limits<float>::infinity(), 0.5f, true, {1, 1, 1}},
        {Fit::NorEqualProportion, 1e-39f, 0.5f, true, {1, 1, 1}},
        {Fit::EqualProportion, std::nanf(""), 0.5f, false, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        const Vector3 s = SpriteFitScreen::FitScale(c.type, c.r, c.baseOnWidth, c.clipOne, {1, 1});
        EXPECT_NEAR(glm::length(s - c.want), 0.f, 1e-5f) << int(c.type) << " r=" << c.r;
    }
    // The object's own scale is multiplied in, not replaced: 1.25 times {2, 3} is {2.5, 3.75}, and
    // z is 1.
    EXPECT_EQ(SpriteFitScreen::FitScale(Fit::EqualProportion, 0.8f, 1, true, {2, 3}), Vector3(2.5f, 3.75f, 1));
}

TEST_F(EffectHelpersTest, ScreenFitWithAWeightOutOfRangeSaysSoAndStaysFinite) {
    SceneObject* art = SceneObject::create("Backdrop");
    // The object stays inactive while the fields are filled in, because the fit runs on activation
    // and would otherwise read the default weight.
    art->setActive(false);
    auto* fit = art->addComponent<SpriteFitScreen>();
    fit->m_FitType = Fit::NorEqualProportion;
    fit->baseOnWidth = 2;
    // The capture has to exist before the activation below, since that is when the message is
    // logged.
    test::LogCapture log;
    art->setActive(true);
    EXPECT_TRUE(log.contains("baseOnWidth 2 is outside [0, 1]; using 1"));
    const Vector3 s = art->transform().localScale();
    // The exact scale depends on the screen the fixture offers, so only finite, positive factors
    // are asked for.
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && s.x > 0 && s.y > 0);
}

TEST_F(EffectHelpersTest, SelfRotateTurnsPerFrameAndDelayDestroyWaitsScaledTime) {
    SceneObject* spinner = SceneObject::create("Spinner");
    auto* rotate = spinner->addComponent<SelfRotate>();
    rotate->rotate = {0, 1, 0};
    // Nine frames give 90 degrees, so an axis of length 1 turns 10 degrees a frame.
    frames(9);
    EXPECT_NEAR(spinner->transform().localEulerAngles().y, 90.f, 1e-3f);
    rotate->rotate = {0, 0, 0}; // no axis: stays
    frames(3);
    EXPECT_NEAR(spinner->transform().localEulerAngles().y, 90.f, 1e-3f);

    SceneObject* puff = SceneObject::create("Puff");
    puff->addComponent<DelayDestroy>()->lifeTime = 0.5f;
    // The handle turns false once the object is destroyed, so the test can ask about it without
    // touching a dead pointer.
    const Handle<SceneObject> h(puff);
    Time::setTimeScale(0.5f);
    // At half speed 50 frames are about 0.42 s of scaled time, still under the lifetime of 0.5 s,
    // although 0.83 s of real time have passed. The 20 frames after them bring it to about 0.58 s.
    frames(50);
    EXPECT_TRUE(h);
    frames(20);
    EXPECT_FALSE(h);
}

TEST_F(EffectHelpersTest, ChildPointsAndTheirPoses) {
    SceneObject* route = SceneObject::create("Route");
    for (int i = 0; i < 3; ++i) SceneObject::create("W" + std::to_string(i), &route->transform())->transform().setLocalPosition({float(i), 0, 2});
    // The parent moves after the children are placed, so their local positions stay and their
    // world positions shift by 10. That tells apart the world points returned by points() from the
    // local ones checked further down.
    route->transform().setPosition({10, 0, 0});
    auto* points = route->addComponent<TransformPoints>();
    EXPECT_EQ(points->points(), (std::vector<Vector3>{{10, 0, 2}, {11, 0, 2}, {12, 0, 2}}));
    // The children survive this call with their count and local positions intact, but carry new
    // names counted from 1: the child at index 1 becomes "P2".
    points->ClearChildsComponents();
    ASSERT_EQ(route->children().size(), 3u);
    EXPECT_EQ(route->children()[1]->name(), "P2");
    EXPECT_EQ(route->children()[2]->transform().localPosition(), Vector3(2, 0, 2));

    auto* keeper = route->addComponent<SetChildsPos>();
    // Saving must come before the child is moved, because SetChilds writes back what was saved
    // last.
    keeper->SaveChildsPos();
    route->children()[0]->transform().setLocalPosition({9, 9, 9});
    keeper->SetChilds();
    EXPECT_EQ(route->children()[0]->transform().localPosition(), Vector3(0, 0, 2));
}

TEST_F(EffectHelpersTest, BoxBetweenTwoPoints) {
    auto* show = SceneObject::create("Beam")->addComponent<FromTShow>();
    show->testMode = true;
    // The box sits at the midpoint and is stretched along its z axis: width 0.5 in x and y, the
    // distance of 10 in z.
    show->Init({0, 0, 0}, {0, 0, 10}, 0.5f);
    EXPECT_EQ(show->transform().position(), Vector3(0, 0, 5));
    ASSERT_TRUE(show->model);
    EXPECT_EQ(show->model->localScale(), Vector3(0.5f, 0.5f, 10));
    show->Init({0, 0, 0}, {10, 0, 0}, 1.f);
    // A second Init re-aims the same model. Both vectors have length 1, so a dot product of 1
    // means that forward points along +x.
    EXPECT_NEAR(glm::dot(show->model->forward(), Vector3(1, 0, 0)), 1.f, 1e-5f);
}

TEST_F(EffectHelpersTest, LevelBarRunsUpLevelByLevel) {
    SceneObject* barObject = SceneObject::create("Bar");
    barObject->addComponent<RectTransform>();
    auto* slider = barObject->addComponent<Slider>();
    SceneObject* fill = SceneObject::create("Fill Area", &barObject->transform());
    SceneObject* fx = SceneObject::create("Upgrade", &barObject->transform());
    fx->setActive(false);
    auto* bar = barObject->addComponent<SliderValueChange>();
    bar->upgradeFXPref = fx;
    // The thresholds come unsorted on purpose; Init has to order them, since levels are the gaps
    // between neighbours.
    bar->Init(0, {300, 0, 100});
    EXPECT_EQ(bar->maxValueList, (std::vector<std::int64_t>{0, 100, 300}));
    EXPECT_FALSE(fill->activeSelf()); // empty bar
    EXPECT_EQ(bar->LevelIndex(50), 1);
    EXPECT_FLOAT_EQ(bar->Fill(50), 0.5f);
    // Fill is the share of the current level, not of the whole range: 200 lies in 100 to 300, so
    // (200 - 100) / (300 - 100) = 0.5. The top threshold reads as a full bar, not as the start of
    // a further level.
    EXPECT_FLOAT_EQ(bar->Fill(200), 0.5f);
    EXPECT_FLOAT_EQ(bar->Fill(300), 1.f);
    bar->OnUpdateValue(150);
    // The total changes at once; the slider catches up over the following frames.
    EXPECT_EQ(bar->m_totalValue, 150);
    bool flashed = false;
    // The effect object may be switched off again before the bar lands, so its state is sampled
    // after each frame instead of once at the end. It flashes because the run from 0 to 150
    // crosses the threshold at 100.
    for (int i = 0; i < 60; ++i) {
        engine.frame();
        flashed = flashed || fx->activeSelf();
    }
    EXPECT_TRUE(flashed);
    // 150 is 50 into the level of 200 that starts at 100, hence 0.25.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_TRUE(fill->activeSelf());
    bar->OnUpdateValue(100); // lower: nothing
    EXPECT_EQ(bar->m_totalValue, 150);
    bar->OnUpdateValue(9999); // capped at the last threshold
    EXPECT_EQ(bar->m_totalValue, 300);
    // Two equal thresholds make a level of zero width, where a plain share would be 0/0.
    bar->maxValueList = {0, 5, 5, 9};
    EXPECT_TRUE(std::isfinite(bar->Fill(5)));
}

TEST(SliderValueChange, AFrameRiseIsAtLeastOneAndNoMoreThanRemains) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double perFrame;
        std::int64_t remaining, step;
    } cases[] = {
        {3.7, 100, 3}, {0.3, 100, 1}, {50, 20, 20}, {-4, 100, 1}, {std::nan(""), 100, 1}, {inf, 100, 100},
        {-inf, 100, 1}, {1e30, 5, 5}, {9e18, INT64_MAX, 9000000000000000000}, {1e19, INT64_MAX, INT64_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(SliderValueChange::Step(c.perFrame, c.remaining), c.step) << c.perFrame;
}

TEST_F(EffectHelpersTest, LevelBarWithASpeedOfNoNumberRunsAtTheDefault) {
    for (float speed : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        SceneObject* barObject = SceneObject::create("Bar");
        barObject->addComponent<RectTransform>();
        auto* slider = barObject->addComponent<Slider>();
        auto* bar = barObject->addComponent<SliderValueChange>();
        bar->speed = speed;
        bar->Init(0, 100);
        // Capturing starts after Init, so the single error counted below comes from the run itself
        // and is not repeated on each frame.
        test::LogCapture log;
        bar->OnUpdateValue(60); // 3 a frame at the default rate: 20 frames
        frames(10);
        // 0.33 is eleven steps of 3 out of 100 after ten frames, so one step has run before the
        // first of them.
        EXPECT_NEAR(slider->value(), 0.33f, 1e-5f) << speed;
        frames(12);
        EXPECT_FLOAT_EQ(slider->value(), 0.6f) << speed;
        EXPECT_EQ(log.errors().size(), 1u) << speed;
    }
}

TEST_F(EffectHelpersTest, RewardFliesToItsTargetAndCallsBackAfterTheFlight) {
    for (int kind : {1, 0}) {
        SceneObject* coin = SceneObject::create("Coin");
        auto* anim = coin->addComponent<RewardAnim>();
        anim->flyType = kind;
        int ends = 0;
        anim->PlayFlyToAnim(&coin->transform(), {300, 200, 0}, {0, 0}, {50, 50}, 0.5f, [&] { ++ends; });
        // The flight time depends on the transit point, which is read back after the start because
        // it belongs to this particular flight.
        const float flight = RewardAnim::FlightTime(0.5f, {0, 0, 0}, anim->LastTransit(), {300, 200, 0});
        // The flight time is turned into frames and rounded up, with three more so that the last
        // step and the callback have both happened.
        frames(static_cast<int>(std::ceil(flight * 60)) + 3);
        EXPECT_EQ(ends, 1) << kind;
        EXPECT_NEAR(glm::length(coin->transform().position() - Vector3(300, 200, 0)), 0.f, 1e-3f) << kind;
    }
    // Start and end coincide here, so there is no distance to compare the path with; the given
    // time of 2 comes back unchanged.
    EXPECT_FLOAT_EQ(RewardAnim::FlightTime(2.f, {1, 1, 1}, {5, 5, 5}, {1, 1, 1}), 2.f);
}

TEST_F(EffectHelpersTest, EnsureInScreenMirrorsHorizontally) {
    auto* anim = SceneObject::create("R")->addComponent<RewardAnim>();
    // A point past an edge is reflected about it. The left edge is 0, so -20 becomes 20; the right
    // edge is 540, so 560 becomes 2 * 540 - 560 = 520. The y value is left alone.
    EXPECT_EQ(anim->EnsureInScreen({-20, 5, 0}), Vector3(20, 5, 0));
    EXPECT_EQ(anim->EnsureInScreen({560, 5, 0}), Vector3(520, 5, 0));
    EXPECT_EQ(anim->EnsureInScreen({100, 5, 0}), Vector3(100, 5, 0));
}

TEST(UIBrightEffect, TriangleWaveOverTwoPeriods) {
    // With a second argument of 1 the wave climbs from 0 to 1 over one unit of time and falls back
    // over the next. So 1.25 gives 2 - 1.25 = 0.75, and 3.9 is 1.9 into its second round and gives
    // 0.1.
    for (auto [t, want] : {std::pair{0.0, 0.f}, {0.25, 0.25f}, {1.25, 0.75f}, {2.5, 0.5f}, {3.9, 0.1f}})
        EXPECT_NEAR(UIBrightEffect::TriangleWave(t, 1), want, 1e-5f) << t;
    // Extreme arguments have to end in a plain 0, not in NaN or infinity.
    EXPECT_EQ(UIBrightEffect::TriangleWave(1e300, 1e30f), 0.f);
}

TEST_F(EffectHelpersTest, LightSweepIntervalAndFloatingNumber) {
    auto* light = SceneObject::create("Shine")->addComponent<UILightEffect>();
    EXPECT_EQ(light->SweepInterval(), 240);
    light->period = 0;
    EXPECT_EQ(light->SweepInterval(), 0); // no sweep instead of a modulo by zero

    SceneObject* label = SceneObject::create("Plus");
    label->addComponent<RectTransform>();
    auto* text = label->addComponent<Text>();
    auto* add = label->addComponent<AddNumAnim>();
    add->Show(-3);
    EXPECT_EQ(text->text(), "-3");
    EXPECT_EQ(text->color(), add->minusColor);
    add->Show(12);
    EXPECT_EQ(text->text(), "+12");
    // Twenty frames are enough for the number to finish its move, so its position must equal
    // endPos exactly.
    frames(20);
    EXPECT_EQ(label->getComponent<RectTransform>()->anchoredPosition(), add->endPos);

    SceneObject* area = SceneObject::create("Area");
    auto* rect = area->addComponent<RectTransform>();
    // Anchors on the parent's two opposite corners with zero offsets make the rectangle follow the
    // parent's size.
    EngineUIUtility::SetUIStretchAll(rect);
    EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->offsetMax(), Vector2(0, 0));
}

// Forwards to the base's CreateItem and InitEnd so that the test can call them from outside.
class RowPanel : public ItemListPanel<Text> {
public:
    Text* make() { return CreateItem(); }
    void done() { InitEnd(); }
};

TEST_F(EffectHelpersTest, ListPanelBaseMakesItemsFromItsTemplate) {
    RowPanel panel;
    // The panel has been given no template, so there is nothing to make an item from and the
    // result is null.
    EXPECT_EQ(panel.make(), nullptr);
    int ends = 0;
    panel.SetInitEnd([&] { ++ends; });
    panel.done();
    EXPECT_EQ(ends, 1);
}

} // namespace
