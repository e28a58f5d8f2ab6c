/*
 * Checks the order in which a display stack calls the hooks of its displays and the phases of its
 * change animation. Hooks and phases write lines into a journal, and the tests compare those
 * lines, often cleared after a settled start so that only the switch under test is seen. With a
 * manual animation a test ends each phase itself, which lets it stop a switch halfway and look at
 * what has and has not run. Further tests make steps throw, destroy the animation or release the
 * stack in mid-switch, and expect InSwitch() to fall back to false.
 */
#include "tests/game/nav/NavFixture.h"

#include "tests/support/LogCapture.h"

using namespace navtest;
using Lines = std::vector<std::string>;

namespace {

// Drops the change animation at once from OnLoadedViewEnd, which runs inside the animation's
// own hide callback.
class Dropper : public RecordingDisplay {
    VR_COMPONENT(Dropper, RecordingDisplay)
public:
    void OnLoadedViewEnd() override {
        // The line is recorded before the animation is destroyed, so the test can count it.
        // destroyNow() takes effect at once, while the callback that led here is still on the call
        // stack.
        RecordingDisplay::OnLoadedViewEnd();
        parentNav()->UIChangeAnimation->gameObject()->destroyNow();
    }
};

// LoadDisplay() puts the new display on top at once but leaves the hooks to later frames, so a
// caller can still configure what it gets back. The covered display is closed during the switch
// and deleted only later, between about 0.3 and 0.5 s; the last second shows that it happens once.
TEST_F(NavTest, LoadWithoutAnimationRunsTheHooksInOrderAndDeletesTheCoveredDisplayLater) {
    settle<Home>();
    journal.lines.clear();
    Levels* levels = nav->LoadDisplay<Levels>();
    EXPECT_TRUE(journal.lines.empty()); // nothing inside the load call itself
    EXPECT_EQ(nav->GetPeek(), levels);
    frames(2);
    EXPECT_EQ(journal.lines, (Lines{"Home.WillHideView", "Levels.WillLoadView", "Levels.DidLoadView",
                                    "Levels.OnLoadedViewEnd"}));
    EXPECT_EQ(closed, Lines{"Home"});
    seconds(0.3f);
    EXPECT_EQ(journal.count("Home.OnViewDelete"), 0);
    seconds(0.2f);
    EXPECT_EQ(journal.count("Home.OnViewDelete"), 1);
    seconds(1);
    EXPECT_EQ(journal.count("Home.OnViewDelete"), 1);
}

TEST_F(NavTest, AnimatedLoadJoinsTheLoadingPhaseWithTheDisplaysOwnLoad) {
    settle<Home>();
    ManualAnimation* anim = addAnimation();
    journal.lines.clear();
    Levels* levels = nav->LoadDisplay<Levels>();
    // Setting this after the load call still works, because WillLoadView has not run yet. It keeps
    // the display's own load open until FinishLoad().
    levels->holdLoad = true;
    EXPECT_EQ(journal.lines, Lines{"anim.show"}); // the cover starts at once
    EXPECT_TRUE(anim->inShowAnim());
    frames(3);
    ManualAnimation::End(anim->show);
    EXPECT_FALSE(anim->inShowAnim());
    EXPECT_EQ(journal.lines.back(), "anim.loading");
    frames(2);
    EXPECT_EQ(journal.displays(), (Lines{"Home.WillHideView", "Levels.WillLoadView"}));
    ManualAnimation::End(anim->loading); // the phase ends first: the display has not loaded
    EXPECT_EQ(journal.count("Levels.DidLoadView"), 0);
    // The loading phase has already ended, so the display is the last one awaited: DidLoadView and
    // the start of the hide phase follow within this call.
    levels->FinishLoad();
    EXPECT_EQ(journal.lines, (Lines{"anim.show", "anim.loading", "Home.WillHideView", "Levels.WillLoadView",
                                    "Levels.DidLoadView", "anim.hide"}));
    EXPECT_TRUE(nav->InSwitch());
    ManualAnimation::End(anim->hide);
    EXPECT_EQ(journal.lines.back(), "Levels.OnLoadedViewEnd");
    EXPECT_FALSE(nav->InSwitch());
}

// The join in the other order: the display is ready first, and DidLoadView is held back until the
// loading phase ends too.
TEST_F(NavTest, DisplayLoadedBeforeTheLoadingPhaseEndsWaitsForIt) {
    settle<Home>();
    ManualAnimation* anim = addAnimation();
    nav->LoadDisplay<Levels>();
    ManualAnimation::End(anim->show);
    frames(3);
    EXPECT_EQ(journal.count("Levels.WillLoadView"), 1);
    EXPECT_EQ(journal.count("Levels.DidLoadView"), 0);
    ManualAnimation::End(anim->loading);
    EXPECT_EQ(journal.count("Levels.DidLoadView"), 1);
}

TEST_F(NavTest, LoadWithoutShowAnimNeverTouchesTheAnimation) {
    addAnimation(true);
    settle<Home>();
    nav->LoadDisplay<Levels>(false);
    frames(3);
    nav->GoBackToPreDC();
    frames(3);
    // rfind with position 0 can match only at the start of the line, so this tests for the prefix
    // "anim." without searching the rest.
    for (const auto& l : journal.lines) EXPECT_EQ(l.rfind("anim.", 0), std::string::npos) << l;
    EXPECT_EQ(journal.count("Levels.OnLoadedViewEnd"), 1);
    // Home ends a load twice: once when it is settled and once when the return reloads it.
    EXPECT_EQ(journal.count("Home.OnLoadedViewEnd"), 2);
}

TEST_F(NavTest, KeptDisplayBelowIsLeftAloneOnLoadAndOnReturn) {
    settle<Home>();
    journal.lines.clear();
    // The last argument, false, leaves Home in place. It gets no hide hook now and, in turn, no
    // load hooks when Settings goes away.
    nav->LoadDisplay<Settings>({}, true, {}, false);
    seconds(1);
    EXPECT_EQ(journal.lines, (Lines{"Settings.WillLoadView", "Settings.DidLoadView", "Settings.OnLoadedViewEnd"}));
    EXPECT_TRUE(nav->CanGoBack());
    journal.lines.clear();
    nav->GoBackToPreDC();
    seconds(1);
    EXPECT_EQ(journal.lines, (Lines{"Settings.WillHideView", "Settings.DidHideView", "Settings.OnViewDelete"}));
    EXPECT_EQ(nav->StackCount(), 1);
}

TEST_F(NavTest, GoingBackDeletesTheLeftDisplayOnceAndReloadsTheOneBelow) {
    settle<Home>();
    settle<Levels>();
    // Lets the delayed deletion of Home run out before the journal is cleared, so that its line
    // does not mix with those of the return.
    seconds(1);
    journal.lines.clear();
    closed.clear();
    nav->GoBackToPreDC();
    // Without an animation the whole return runs inside GoBackToPreDC(). The display being left is
    // hidden and deleted in full before the one below starts to load.
    EXPECT_EQ(journal.lines, (Lines{"Levels.WillHideView", "Levels.DidHideView", "Levels.OnViewDelete",
                                    "Home.WillLoadView", "Home.DidLoadView", "Home.OnLoadedViewEnd"}));
    EXPECT_EQ(closed, Lines{"Levels"});
    seconds(1);
    EXPECT_EQ(journal.count("Levels.OnViewDelete"), 1);
    EXPECT_EQ(nav->GetPeek()->gameObject()->name(), "Home");
}

TEST_F(NavTest, AnimatedReturnDeletesOnceWhenTheHidePhaseEnds) {
    settle<Home>();
    ManualAnimation* anim = addAnimation(true);
    nav->LoadDisplay<Levels>();
    seconds(1);
    // The load ran with phases that end by themselves. From here on the hide phase stays open
    // until the test ends it, which shows that the deletion waits for it.
    anim->autoEnd = false;
    journal.lines.clear();
    nav->GoBackToPreDC();
    EXPECT_EQ(journal.count("Levels.OnViewDelete"), 0);
    ManualAnimation::End(anim->hide);
    seconds(1);
    EXPECT_EQ(journal.count("Levels.OnViewDelete"), 1);
}

// The display is both the one covered and the one loaded, so it gets the hide hook but must not be
// marked for deletion. Two seconds outlast the deletion delay, so a stray deletion would show up
// in the journal.
TEST_F(NavTest, DisplayReloadedOnTopIsHiddenButNotDeleted) {
    Home* home = settle<Home>();
    journal.lines.clear();
    EXPECT_EQ(nav->LoadDisplay<Home>(), home);
    seconds(2);
    EXPECT_EQ(journal.lines, (Lines{"Home.WillHideView", "Home.WillLoadView", "Home.DidLoadView",
                                    "Home.OnLoadedViewEnd"}));
    EXPECT_FALSE(home->toDelete);
}

TEST_F(NavTest, DisplayReloadedWithinItsDeletionDelayIsDeletedAtOnceThenLoaded) {
    settle<Home>();
    settle<Levels>();
    journal.lines.clear();
    // Home still waits for its delayed deletion. The load carries it out on the spot, before any
    // load hook, and the old delay must not strike again later and delete the display just
    // reloaded.
    nav->LoadDisplay<Home>(false);
    EXPECT_EQ(journal.lines, Lines{"Home.OnViewDelete"});
    seconds(2);
    EXPECT_EQ(journal.count("Home.OnViewDelete"), 1);
    EXPECT_EQ(journal.count("Home.OnLoadedViewEnd"), 1);
    EXPECT_EQ(journal.count("Levels.OnViewDelete"), 1);
}

// Both switches share one run of the animation: each phase is ended once, and both displays still
// get their remaining hooks.
TEST_F(NavTest, TwoLoadsInOneFrameEachFinish) {
    settle<Home>();
    ManualAnimation* anim = addAnimation();
    nav->LoadDisplay<Levels>();
    nav->LoadDisplay<Settings>();
    ManualAnimation::End(anim->show);
    frames(3);
    ManualAnimation::End(anim->loading);
    ManualAnimation::End(anim->hide);
    frames(3);
    for (const char* name : {"Levels", "Settings"}) {
        EXPECT_EQ(journal.count(std::string(name) + ".DidLoadView"), 1) << name;
        EXPECT_EQ(journal.count(std::string(name) + ".OnLoadedViewEnd"), 1) << name;
    }
    EXPECT_FALSE(nav->InSwitch());
    EXPECT_EQ(nav->GetPeek()->gameObject()->name(), "Settings");
}

// A failure at any step is logged and the switch ends as if the step had completed.
struct FailingStep {
    // The journal line whose step throws, and the line that must be reached all the same.
    const char* hook;
    const char* reached;
};
class FailingHookTest : public NavTest, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(FailingHookTest, SwitchFinishes) {
    settle<Home>();
    addAnimation(true);
    vr::test::LogCapture log;
    // Set after Home has settled, so the failure falls into the load of Levels or the return from
    // it. The first error logged has to name the failing step.
    journal.throwing = {GetParam().hook};
    nav->LoadDisplay<Levels>();
    seconds(1);
    nav->GoBackToPreDC();
    seconds(1);
    EXPECT_GE(journal.count(GetParam().reached), 1);
    EXPECT_EQ(journal.count("Levels.OnViewDelete"), 1);
    EXPECT_FALSE(nav->InSwitch());
    ASSERT_FALSE(log.errors().empty());
    EXPECT_NE(log.errors().front().find(GetParam().hook), std::string::npos) << log.errors().front();
}

// Steps up to Levels.DidLoadView are followed by the end of the load of Levels. From
// Levels.OnLoadedViewEnd on, the load is over or the return has begun, so those rows look for
// Home's end instead.
INSTANTIATE_TEST_SUITE_P(EveryStep, FailingHookTest,
                         ::testing::Values(FailingStep{"anim.show", "Levels.OnLoadedViewEnd"},
                                           FailingStep{"anim.loading", "Levels.OnLoadedViewEnd"},
                                           FailingStep{"anim.hide", "Levels.OnLoadedViewEnd"},
                                           FailingStep{"Home.WillHideView", "Levels.OnLoadedViewEnd"},
                                           FailingStep{"Levels.WillLoadView", "Levels.OnLoadedViewEnd"},
                                           FailingStep{"Levels.DidLoadView", "Levels.OnLoadedViewEnd"},
                                           FailingStep{"Levels.OnLoadedViewEnd", "Home.OnLoadedViewEnd"},
                                           FailingStep{"Levels.WillHideView", "Home.OnLoadedViewEnd"},
                                           FailingStep{"Levels.DidHideView", "Home.OnLoadedViewEnd"},
                                           FailingStep{"Home.WillLoadView", "Home.OnLoadedViewEnd"}));

TEST_F(NavTest, FailingInitAndCloseCallbacksAreLoggedAndTheLoadGoesOn) {
    vr::test::LogCapture log;
    // This replaces the close callback and throws when Levels covers Home; the init callback below
    // throws as well. Both messages must reach the log, so one failure may not swallow the other.
    nav->OnDisplayClose = [](ViewController*) { throw std::runtime_error("close failed"); };
    settle<Home>();
    nav->LoadDisplay<Levels>({}, false, [](Levels*) { throw std::runtime_error("init failed"); }, true);
    frames(3);
    EXPECT_EQ(journal.count("Levels.OnLoadedViewEnd"), 1);
    EXPECT_TRUE(log.contains("init failed"));
    EXPECT_TRUE(log.contains("close failed"));
}

TEST_F(NavTest, AnimationDestroyedMidPhaseCountsAsEnded) {
    settle<Home>();
    ManualAnimation* anim = addAnimation();
    nav->LoadDisplay<Levels>();
    // The show phase is open and nobody will end it now. The switch has to notice that the
    // animation is gone and go on, or it would wait for ever.
    anim->gameObject()->destroy();
    frames(5);
    EXPECT_EQ(journal.count("Levels.OnLoadedViewEnd"), 1);
    EXPECT_FALSE(nav->InSwitch());
}

TEST_F(NavTest, AnimationDestroyedInItsOwnHideCallbackIsNotTouchedAfter) {
    settle<Home>();
    ManualAnimation* anim = addAnimation(true);
    vr::Handle<ManualAnimation> gone(anim);
    nav->LoadDisplay<Dropper>();
    frames(3);
    EXPECT_EQ(journal.count("Dropper.OnLoadedViewEnd"), 1);
    EXPECT_FALSE(gone);
    // A second load follows with the animation already gone, to show that the stack does not reach
    // for it again.
    nav->LoadDisplay<Settings>();
    frames(3);
    EXPECT_EQ(journal.count("Settings.OnLoadedViewEnd"), 1);
}

TEST_F(NavTest, FindDisplayMatchesTheExactTypeAndSkipsDestroyedDisplays) {
    Home* home = settle<Home>();
    // SpecialHome now lies on top, yet a search for Home must pass over it and return the plain
    // Home below.
    settle<SpecialHome>();
    EXPECT_EQ(nav->FindDisplay<Home>(), home);
    EXPECT_EQ(nav->FindDisplay<Home>("Home"), home);
    EXPECT_EQ(nav->FindDisplay<Home>("Other"), nullptr);
    home->gameObject()->destroy();
    EXPECT_EQ(nav->FindDisplay<Home>(), nullptr);
    // The destroyed display must not be reused: the load creates a new Home, whose finished load
    // is the second one counted.
    Home* fresh = nav->LoadDisplay<Home>(false);
    EXPECT_NE(fresh, nullptr);
    frames(3);
    EXPECT_EQ(journal.count("Home.OnLoadedViewEnd"), 2);
}

TEST_F(NavTest, ExplicitIdsKeepTwoDisplaysOfOneType) {
    Levels* a = nav->LoadDisplay<Levels>("a", false, {}, true);
    Levels* b = nav->LoadDisplay<Levels>("b", false, {}, true);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->viewId(), "a");
    EXPECT_EQ(nav->GetIndex(b), 1);
    // Null gives 0, which is also the index of the bottom display, so 0 alone does not prove that
    // a display is in the stack.
    EXPECT_EQ(nav->GetIndex(nullptr), 0);
}

TEST_F(NavTest, ReleaseAllHidesAndDeletesEveryDisplayAndStopsSwitchesInFlight) {
    settle<Home>();
    ManualAnimation* anim = addAnimation();
    nav->LoadDisplay<Levels>();
    vr::Handle<ManualAnimation> animation(anim);
    journal.lines.clear();
    nav->ReleaseAll();
    // The phase ends after the release. Its callback must not revive the switch, so the journal
    // holds only the hide and delete hooks, run in full for Home and then for Levels.
    ManualAnimation::End(anim->show);
    frames(3);
    EXPECT_EQ(journal.lines, (Lines{"Home.WillHideView", "Home.DidHideView", "Home.OnViewDelete",
                                    "Levels.WillHideView", "Levels.DidHideView", "Levels.OnViewDelete"}));
    EXPECT_EQ(nav->StackCount(), 0);
    EXPECT_FALSE(animation);
    EXPECT_FALSE(nav->InSwitch());
}

TEST_F(NavTest, GoingBackOnAnEmptyStackDoesNothing) {
    nav->GoBackToPreDC();
    frames(2);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(nav->CanGoBack());
}

} // namespace
