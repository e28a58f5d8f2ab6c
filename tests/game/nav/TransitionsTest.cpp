/*
 * Runs the loading overlays and the spinner through simulated time and checks their callbacks,
 * labels, bar values and touch blocking. An overlay is driven in three phases, show, loading and
 * hide, each started by a call and reporting its end through a callback; the tests start them by
 * hand or let a display stack do it through UIChangeAnimation. Starting a phase is not enough:
 * frames must be run before its effects and its callback can be seen. The spinner stands apart,
 * reached through static calls, and is stepped with uneven frames.
 */
#include "tests/game/nav/UiNavFixture.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/anim/SliderAnim.h"
#include "game/nav/MainSceneUIChangeAnim.h"
#include "game/nav/NormalSceneLoadingAnim.h"
#include "game/nav/PanelLoading.h"
#include "tests/game/nav/NavFixture.h"
#include "tests/support/LogCapture.h"

using namespace navtest;

namespace {

// The centre of the fixture's 540 x 960 screen.
const vr::Vector2 kMiddle{270, 480};

class TransitionsTest : public UiNavTest {
protected:
    Journal journal;
    TransitionsTest() { Journal::current = &journal; }
    ~TransitionsTest() override { Journal::current = nullptr; }

    // The result is null when the template cannot be loaded or lacks the component, so callers
    // assert on it before use.
    NormalSceneLoadingAnim* loadingScreen() {
        return open<NormalSceneLoadingAnim>(ResourceManager::sceneLoadingAnimPath);
    }
    // A stack with a home display and the given change animation.
    ViewControllerNav* stackWith(ViewControllerLoadAnimation* anim) {
        auto* nav = vr::SceneObject::create("DisplayControllerRoot")->addComponent<ViewControllerNav>();
        nav->LoadDisplay<Home>(false);
        // Home is given time to finish loading before the animation is attached, so the animation
        // takes part only in the switches a test starts itself.
        frames(3);
        nav->UIChangeAnimation = anim;
        return nav;
    }
};

TEST_F(TransitionsTest, EachPhaseCallsBackOnceAndTheSwitchFinishes) {
    NormalSceneLoadingAnim* anim = loadingScreen();
    ASSERT_TRUE(anim);
    int show = 0, loading = 0, hide = 0;
    anim->PlayShowAnimation(nullptr, [&] { ++show; });
    seconds(0.5f);
    anim->PlayInLoadingAnimation([&] { ++loading; });
    seconds(1.5f);
    anim->PlayHideAnimation([&] { ++hide; });
    seconds(1);
    EXPECT_EQ(std::make_tuple(show, loading, hide), std::make_tuple(1, 1, 1));
    EXPECT_FALSE(anim->inShowAnim() || anim->inLoadingAnim() || anim->inHideAnim());
    EXPECT_FLOAT_EQ(anim->sliderAnim->loadingSlider->value(), SliderAnim::MinShownValue); // reset for next time

    // The same animation object is reused for a real switch, so state left over from the phases
    // run by hand would keep the switch from finishing. The 3 s match the 0.5, 1.5 and 1 s given
    // to the phases above.
    ViewControllerNav* nav = stackWith(anim);
    nav->LoadDisplay<Levels>();
    seconds(3);
    EXPECT_EQ(journal.count("Levels.OnLoadedViewEnd"), 1);
}

TEST_F(TransitionsTest, LoadingLabelCyclesItsDots) {
    NormalSceneLoadingAnim* anim = loadingScreen();
    ASSERT_TRUE(anim && anim->inloadingText);
    anim->SelfPlaySliderAnim = false; // the phase stays open while we watch
    anim->PlayInLoadingAnimation({});
    std::vector<std::string> seen{anim->inloadingText->text()};
    for (int frame = 0; frame < 60; ++frame) {
        engine.frame();
        // Only changes are recorded, so the list shows the order of the labels, whatever number of
        // frames each one lasts.
        if (anim->inloadingText->text() != seen.back()) seen.push_back(anim->inloadingText->text());
    }
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6),
              (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."}));

    // A rate of 0 has no finite frame time of its own; it is mapped to a very long one, so the
    // label in practice stands still.
    anim->LoadingTextAnimFPS = 0; // one change every 10000 s
    EXPECT_EQ(anim->LoadingTextAnimTimePerFrame(), 10000.f);
    const std::string now = anim->inloadingText->text();
    seconds(2);
    EXPECT_EQ(anim->inloadingText->text(), now);
}

// Without self-play the phase is open-ended: 3 s pass and it has not ended, because full progress
// was not reported. The bar does not copy the reported number either: 0.5 settles at 0.2, while 1
// fills it and ends the phase.
TEST_F(TransitionsTest, BarWithoutSelfPlayWaitsForReportedProgress) {
    NormalSceneLoadingAnim* anim = loadingScreen();
    ASSERT_TRUE(anim);
    anim->SelfPlaySliderAnim = false;
    int ended = 0;
    anim->PlayInLoadingAnimation([&] { ++ended; });
    anim->OnDataProgress(0.5f);
    seconds(3);
    EXPECT_EQ(ended, 0);
    EXPECT_NEAR(anim->sliderAnim->loadingSlider->value(), 0.2f, 1e-5f);
    anim->OnDataProgress(1);
    seconds(1.5f);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(anim->sliderAnim->loadingSlider->value(), 1.f);
}

TEST_F(TransitionsTest, OverlaysBlockTouchesOnlyWhileTheyCover) {
    struct Case {
        const char* path;
    } cases[] = {{ResourceManager::sceneLoadingAnimPath}, {ResourceManager::mainSceneUIChangeAnimPath},
                 {ResourceManager::blackSceneLoadingAnimPath}};
    for (const Case& c : cases) {
        auto* anim = open<ViewControllerLoadAnimation>(c.path);
        ASSERT_TRUE(anim) << c.path;
        EXPECT_EQ(hit(kMiddle), nullptr) << c.path << " blocks before it covers";
        for (int round = 0; round < 2; ++round) { // a second switch blocks as well
            anim->PlayShowAnimation(nullptr, {});
            seconds(0.5f);
            vr::SceneObject* top = hit(kMiddle);
            // The ray usually meets some child of the overlay, so the owner is looked up through
            // the parents and compared with the overlay under test.
            EXPECT_TRUE((top && top->getComponentInParent<ViewControllerLoadAnimation, true>() == anim))
                << c.path << " round " << round;
            anim->PlayInLoadingAnimation({});
            seconds(1.5f);
            anim->PlayHideAnimation({});
            seconds(1);
            EXPECT_EQ(hit(kMiddle), nullptr) << c.path << " round " << round;
        }
        // The overlay is removed before the next one is opened, so that it cannot be what the next
        // probe hits.
        anim->gameObject()->destroy();
        frames(1);
    }
}

class SpinnerTest : public UiNavTest {
protected:
    // Thirty frames a second as a phone gives them: uneven, never a whole share of the dots'
    // 0.1 s spacing.
    void seconds(float s) {
        for (int i = 0; i < int(s * 30); ++i) engine.frame(i % 2 ? 0.025f : 0.045f);
    }
};

TEST_F(SpinnerTest, AtThirtyFramesASecondEveryDotStartsAfterOneRestartAtMost) {
    PanelLoading::Show(3);
    PanelLoading* spinner = PanelLoading::Instance();
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->layer(), PanelLoading::panelLayer);
    seconds(1.5f);
    EXPECT_EQ(spinner->StartedDots(), spinner->nodesCount());
    EXPECT_LE(spinner->Restarts(), 1);
    vr::Handle<PanelLoading> alive(spinner);
    seconds(1.6f);
    EXPECT_FALSE(alive); // gone 3 s after the first Show
}

TEST_F(SpinnerTest, DotsKeepTheirSpacingAndHideRemovesTheSpinnerAtOnce) {
    PanelLoading::Show(10);
    PanelLoading* spinner = PanelLoading::Instance();
    ASSERT_TRUE(spinner);
    // A linear curve makes the angle of a dot proportional to time; with an eased curve the gaps
    // between dots would vary round the circle.
    spinner->m_SpeedCurve = vr::AnimationCurve::linear();
    seconds(2);
    // Dot i trails dot i-1 by one interval of the cycle: 0.1 / 1.6 of a turn.
    ASSERT_TRUE(spinner->gameObject()->findChild("NodesParent"));
    std::vector<float> angles;
    for (int i = 0; i < spinner->nodesCount(); ++i) {
        const vr::SceneObject* dot = spinner->gameObject()->findChild("NodesParent/" + std::to_string(i));
        ASSERT_TRUE(dot) << i;
        const vr::Vector3 p = dot->transform().position() - spinner->m_Center->transform().position();
        // The arguments are swapped on purpose: atan2(x, y) measures from the y axis, so up is 0
        // and right is a positive quarter turn.
        angles.push_back(std::atan2(p.x, p.y)); // clockwise from the top
    }
    for (size_t i = 1; i < angles.size(); ++i) {
        float gap = angles[i - 1] - angles[i];
        // Angles jump from pi to -pi at the bottom. With dot 0 at -3.0 and dot 1 at 2.89 the raw
        // gap is -5.89; adding a full turn gives 0.39, the expected spacing.
        if (gap < 0) gap += 2 * 3.14159265f;
        EXPECT_NEAR(gap, 2 * 3.14159265f * spinner->nodeInterval() / spinner->m_CycleTime, 0.05f) << i;
    }
    vr::Handle<PanelLoading> alive(spinner);
    // No frame is run before the check: the spinner has to be gone when Hide() returns.
    PanelLoading::Hide();
    EXPECT_FALSE(alive);
}

} // namespace
