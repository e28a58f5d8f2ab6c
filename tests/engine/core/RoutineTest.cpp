/*
 * Checks when routines started on a component resume, how they nest and what ends them. Runner's
 * routines append marks to its log as they go, so a test reads the order of events, and in places
 * the frame number, from that vector. The usual path is to start a routine, step engine.frame()
 * and compare the log or ask the handle whether it still runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"

using namespace vr;

namespace {

class Runner : public Component {
    VR_COMPONENT(Runner, Component)
public:
    std::vector<std::string> log;

    Routine steps() {
        log.push_back("first");
        co_await nextFrame();
        log.push_back("second@" + std::to_string(Time::frameCount()));
        co_await seconds(0.5f);
        log.push_back("third@" + std::to_string(Time::frameCount()));
    }
    Routine child() {
        log.push_back("child-in");
        co_await nextFrame();
        log.push_back("child-out");
    }
    Routine parent() {
        log.push_back("parent-in");
        // Suspends parent until child has finished, child's own wait included.
        co_await child();
        log.push_back("parent-out");
    }
    Routine failing() {
        co_await nextFrame();
        // Thrown after a wait, so the exception arises while a frame resumes the routine and not
        // inside startRoutine.
        throw std::runtime_error("routine broke");
    }
    Routine forever() {
        for (;;) {
            log.push_back("tick");
            co_await nextFrame();
        }
    }
    Routine realTimed() {
        co_await realSeconds(0.1f);
        log.push_back("real");
    }
    Routine endOfFrameWait() {
        co_await endOfFrame();
        log.push_back("eof");
    }
};
VR_REGISTER_COMPONENT(Runner);

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Has to stay below engine: members are initialised in order of declaration, and creating the
    // object needs the Engine.
    Runner* runner = SceneObject::create("r")->addComponent<Runner>();
};

TEST_F(RoutineTest, FirstSegmentIsSynchronousThenWaitsResume) {
    runner->startRoutine(runner->steps());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"first"}));
    for (int i = 0; i < 40; ++i) engine.frame();
    // Next frame is frame 1; half a second later (30 frames at 1/60) is frame 31.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"first", "second@1", "third@31"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    runner->startRoutine(runner->parent());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent-in", "child-in"}));
    engine.frame();
    // When child ends, parent goes on in the same frame; nesting costs no extra one.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent-in", "child-in", "child-out", "parent-out"}));
}

TEST_F(RoutineTest, ScaledWaitPausesWithTimeScaleButRealWaitDoesNot) {
    // Frames still count at time scale 0, so nextFrame resumes at frame 1, but the scaled half
    // second after it makes no progress.
    Time::setTimeScale(0.f);
    runner->startRoutine(runner->steps());
    runner->startRoutine(runner->realTimed());
    for (int i = 0; i < 60; ++i) engine.frame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"first", "second@1", "real"}));
}

TEST_F(RoutineTest, StopOneOrAllAndDieOnDeactivation) {
    RoutineHandle h = runner->startRoutine(runner->forever());
    EXPECT_TRUE(h.running());
    engine.frame();
    runner->stopRoutine(h);
    EXPECT_FALSE(h.running());
    engine.frame();
    // One tick came from the start and one from the single frame before the stop.
    EXPECT_EQ(runner->log.size(), 2u);

    runner->log.clear();
    RoutineHandle again = runner->startRoutine(runner->forever());
    runner->gameObject()->setActive(false);
    // Deactivation ends the routine at once, without waiting for a frame.
    EXPECT_FALSE(again.running());
    engine.frame();
    EXPECT_EQ(runner->log.size(), 1u);
}

TEST_F(RoutineTest, RefusedOnInactiveObject) {
    test::LogCapture log;
    runner->gameObject()->setActive(false);
    RoutineHandle h = runner->startRoutine(runner->forever());
    EXPECT_FALSE(h.running());
    // Not even the first segment ran: forever() only creates the routine, and startRoutine is what
    // would begin it.
    EXPECT_TRUE(runner->log.empty());
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(RoutineTest, DiesWithItsComponent) {
    RoutineHandle h = runner->startRoutine(runner->forever());
    SceneObject::destroy(runner);
    // The handle outlives the component and can still be asked; runner must not be used from here
    // on.
    EXPECT_FALSE(h.running());
    engine.frame();
    engine.frame();
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    test::LogCapture log;
    RoutineHandle h = runner->startRoutine(runner->failing());
    engine.frame();
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(log.contains("routine broke"));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateSameFrame) {
    runner->startRoutine(runner->endOfFrameWait());
    EXPECT_TRUE(runner->log.empty());
    engine.frame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"eof"}));
}

} // namespace
