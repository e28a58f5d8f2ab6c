/*
 * Drives a loading bar and its percent label through SliderAnim and compares both with values
 * worked out per frame. Two clocks matter: the bar advances by scaled time, while the end callback
 * waits in real time. Hiding, resetting or slowing the bar therefore does not hold the callback
 * back. The tests set a start value, call PlaySlider, step frames and then read the slider value,
 * the text and the count of callbacks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/anim/SliderAnim.h"
#include "tests/game/anim/WidgetFixture.h"
#include "tests/support/LogCapture.h"

using namespace vr;

namespace {

// A loading overlay: its driver, the bar (0 to 1) and the percent label beside it.
class SliderAnimTest : public vr::test::WidgetTest {
protected:
    // These initialisers run in the order of declaration, so the overlay must stay ahead of the
    // objects that are placed under it.
    SceneObject* overlay = uiObject("Loading");
    SceneObject* barObject = uiObject("Bar", overlay);
    Slider* bar = barObject->addComponent<Slider>();
    Text* label = uiObject("Percent", overlay)->addComponent<Text>();
    SliderAnim* anim = overlay->addComponent<SliderAnim>();
    int ends = 0;

    void SetUp() override {
        WidgetTest::SetUp();
        anim->loadingSlider = bar;
        anim->loadingProgressText = label;
    }
    SliderAnim::Callback counter() {
        return [this] { ++ends; };
    }
};

// The bar is kept between 0.07 and 1, and the label follows the value after that limit: 0.02 shows
// as "7.0%" and 1.5 as "100.0%". NaN goes to the floor like the values that are too low.
TEST_F(SliderAnimTest, ValueShowsWithOneDecimalAndNeverBelowTheFloor) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value, bar;
        const char* shown;
    } cases[] = {
        {0.02f, 0.07f, "7.0%"},  {0.f, 0.07f, "7.0%"},   {0.4f, 0.4f, "40.0%"},  {0.123f, 0.123f, "12.3%"},
        {1.f, 1.f, "100.0%"},    {1.5f, 1.f, "100.0%"},  {std::nanf(""), 0.07f, "7.0%"},
        {-inf, 0.07f, "7.0%"},   {inf, 1.f, "100.0%"},
    };
    for (const auto& c : cases) {
        anim->SetSliderValue(c.value);
        EXPECT_FLOAT_EQ(bar->value(), c.bar) << c.value;
        EXPECT_EQ(label->text(), c.shown) << c.value;
    }
    anim->SetSliderValue(0.9f);
    // Reset returns to the floor of 0.07, not to zero.
    anim->ResetAnim();
    EXPECT_FLOAT_EQ(bar->value(), 0.07f);
    EXPECT_EQ(label->text(), "7.0%");
}

TEST_F(SliderAnimTest, RunsLinearlyToFullAndCallsBackOnRealTime) {
    anim->SetSliderValue(0.4f);
    anim->PlaySlider(0.5f, counter());
    // Half a second is 30 steps, and the remaining 0.6 is spread evenly over them, so one step
    // adds 0.02 and gives 0.42.
    EXPECT_NEAR(bar->value(), 0.4f + 0.6f / 30, 1e-4f); // the first step runs at once
    frames(14);                                          // 15 of 30 steps
    EXPECT_NEAR(bar->value(), 0.7f, 1e-4f);
    EXPECT_EQ(label->text(), "70.0%");
    frames(16);
    EXPECT_EQ(bar->value(), 1.f);
    EXPECT_EQ(label->text(), "100.0%");
    frames(2);
    EXPECT_EQ(ends, 1);
    // Another half second passes to show that the callback does not come twice.
    frames(30);
    EXPECT_EQ(ends, 1);
}

TEST_F(SliderAnimTest, SlowedTimeSlowsTheBarButNotTheCallback) {
    anim->ResetAnim();
    Time::setTimeScale(0.5f);
    frames(1); // steps now take 1/120 s
    anim->PlaySlider(1.f, counter());
    frames(61);
    EXPECT_EQ(ends, 1);
    // That is 0.07 + 0.93 * 0.517, about 0.55: the bar is little more than half full when the one
    // second of real time is over and the callback has come.
    EXPECT_NEAR(bar->value(), 0.07f + 0.93f * 62 / 120, 1e-3f); // 62 steps of 1/120 s
    frames(62);
    EXPECT_EQ(bar->value(), 1.f);
}

TEST_F(SliderAnimTest, ResetDuringARunStopsIt) {
    anim->ResetAnim();
    anim->PlaySlider(0.5f, counter());
    frames(10);
    anim->ResetAnim();
    frames(40);
    EXPECT_FLOAT_EQ(bar->value(), 0.07f);
    EXPECT_EQ(ends, 1) << "the callback keeps its time";
}

TEST_F(SliderAnimTest, ANewRunTakesOverFromWhereTheBarIs) {
    anim->ResetAnim();
    anim->PlaySlider(1.f, {});
    frames(29);
    // The first step and 29 frames make 30 of 60 steps, so the bar stands near 0.535.
    const float reached = bar->value();
    anim->PlaySlider(0.25f, counter());
    // The new run spreads what is left over 15 steps. Had the old run gone on as well, two
    // routines would write the same slider and this value would not hold.
    EXPECT_NEAR(bar->value(), reached + (1 - reached) / 15, 1e-4f);
    frames(16);
    EXPECT_EQ(bar->value(), 1.f);
    EXPECT_EQ(ends, 1);
}

TEST_F(SliderAnimTest, AHiddenBarStaysButTheCallbackComes) {
    anim->ResetAnim();
    barObject->setActive(false);
    anim->PlaySlider(0.2f, counter());
    frames(20);
    // The bar has not moved from the floor, yet the callback came after its 12 frames.
    EXPECT_FLOAT_EQ(bar->value(), 0.07f);
    EXPECT_EQ(ends, 1);

    anim->loadingSlider = nullptr; // no bar at all
    anim->PlaySlider(0.2f, counter());
    frames(20);
    EXPECT_EQ(ends, 2);
}

TEST_F(SliderAnimTest, ARunWithoutLengthLandsOnFull) {
    for (float time : {0.f, -1.f, std::nanf("")}) {
        // A new capture for each time keeps the counts apart: NaN is reported with one error,
        // while 0 and -1 are accepted silently.
        test::LogCapture log;
        anim->ResetAnim();
        anim->PlaySlider(time, counter());
        // Read before any frame is stepped, so the full value has to be written inside PlaySlider
        // itself.
        EXPECT_EQ(bar->value(), 1.f) << time;
        EXPECT_EQ(log.errors().size(), std::isnan(time) ? 1u : 0u) << time;
        frames(2);
    }
    EXPECT_EQ(ends, 3);
}

} // namespace
