/*
 * Drives delayed callbacks by stepping an engine frame by frame and noting which ones ran and at
 * what real time. The fixture's recorder appends a name and a clock reading to a list, and the
 * tests compare that list with the expected order after a number of frames. Nothing runs while a
 * call is being scheduled, so frames have to pass before a result can be checked. The cases cover
 * ordering, chaining, throwing callbacks, a stopped time scale, and a scheduler that is destroyed
 * or copied.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/util/DoActionDelay.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class DoActionDelayTest : public ::testing::Test {
protected:
    // Schedules a call that records its name and the real time it ran at.
    void Schedule(DoActionDelay* delays, const std::string& name, float time) {
        // The name is captured by value because the call runs after Schedule has returned. The
        // clock is read inside the lambda, so it gives the time of running, not of scheduling.
        delays->DelayDoAction(time, [this, name] { ran.push_back({name, vr::Time::realtimeSinceStartup()}); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& r : ran) out.push_back(r.name);
        return out;
    }

    struct Ran {
        std::string name;
        double at;
    };
    // Declared first, so it is destroyed last, after the list that the recorder lambdas write to.
    // Calls still pending at that point may be dropped but must not run.
    vr::Engine engine;
    vr::test::LogCapture log;
    std::vector<Ran> ran;
};

TEST_F(DoActionDelayTest, RunsDueCallsInTimeOrderThenSchedulingOrder) {
    DoActionDelay* delays = DoActionDelay::instance();
    Schedule(delays, "half", 0.5f);
    Schedule(delays, "fifth", 0.2f);
    Schedule(delays, "tenth", 0.1f);
    Schedule(delays, "fifth again", 0.2f);
    Frames(40);
    ASSERT_EQ(Names(), (std::vector<std::string>{"tenth", "fifth", "fifth again", "half"}));
    const double due[] = {0.1, 0.2, 0.2, 0.5};
    for (size_t i = 0; i < ran.size(); ++i) {
        // The small allowance absorbs rounding: delays are passed as float, while the clock is
        // compared as double.
        EXPECT_GE(ran[i].at, due[i] - 1e-6) << ran[i].name;
        EXPECT_LT(ran[i].at, due[i] + kFrame) << ran[i].name << " ran a frame late";
    }
    // Exact equality works because both calls read a clock that holds one value for the whole
    // frame.
    EXPECT_EQ(ran[1].at, ran[2].at) << "both due in the same frame";
    EXPECT_EQ(delays->PendingCount(), 0u);
}

TEST_F(DoActionDelayTest, ZeroDelayWaitsForTheNextCheckButChainsWithinACheck) {
    DoActionDelay* delays = DoActionDelay::instance();
    delays->DelayDoAction(0, [&] {
        ran.push_back({"outer", vr::Time::realtimeSinceStartup()});
        Schedule(delays, "inner zero", 0);
        Schedule(delays, "inner negative", -1);
        Schedule(delays, "inner later", 0.05f);
    });
    EXPECT_TRUE(ran.empty()) << "never inside DelayDoAction";
    Frames(1);
    // The two nested calls are due at once and run in the same check as their parent. The delay of
    // -1 does not overtake the 0 scheduled before it, so both count as due now and keep scheduling
    // order.
    ASSERT_EQ(Names(), (std::vector<std::string>{"outer", "inner zero", "inner negative"}));
    EXPECT_EQ(ran[0].at, ran[2].at);
    Frames(5);
    EXPECT_EQ(Names().back(), "inner later");
}

TEST_F(DoActionDelayTest, AFailingCallbackIsLoggedAndTheOthersRun) {
    DoActionDelay* delays = DoActionDelay::instance();
    Schedule(delays, "first", 0.1f);
    // Placed between two recorders with the same delay, so "third" can run only if the walk goes
    // on after the throw.
    delays->DelayDoAction(0.1f, [] { throw std::runtime_error("callback broke"); });
    Schedule(delays, "third", 0.1f);
    Frames(10);
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "third"}));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("callback broke"), std::string::npos);
}

TEST_F(DoActionDelayTest, DelaysElapseInRealTimeDuringAPause) {
    vr::Time::setTimeScale(0);
    Schedule(DoActionDelay::instance(), "paused", 0.1f);
    Frames(10);
    EXPECT_EQ(Names(), (std::vector<std::string>{"paused"}));
}

TEST_F(DoActionDelayTest, PrivateInstanceCallsDieWithTheirObject) {
    vr::SceneObject* owner = vr::SceneObject::create("Panel");
    auto* own = owner->addComponent<DoActionDelay>();
    Schedule(own, "never", 0.1f);
    // Two frames stay well short of 0.1 s, so the call is still pending when its owner goes. The
    // later 20 frames pass the due time.
    Frames(2);
    owner->destroy();
    Frames(20);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(DoActionDelayTest, ACallbackDestroyingItsSchedulerEndsTheWalk) {
    vr::SceneObject* owner = vr::SceneObject::create("Panel");
    auto* own = owner->addComponent<DoActionDelay>();
    // Both calls are due in the same check, and the first destroys the component whose list is
    // being walked. The walk must then stop without touching that component again.
    own->DelayDoAction(0, [owner] { owner->destroyNow(); });
    Schedule(own, "after", 0);
    Frames(3);
    EXPECT_TRUE(ran.empty());
}

TEST_F(DoActionDelayTest, SharedInstanceIsRecreatedAfterItsObjectIsDestroyed) {
    DoActionDelay* first = DoActionDelay::instance();
    EXPECT_EQ(DoActionDelay::instance(), first);
    vr::SceneObject* holder = engine.scene().find("DelayAction");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->persistent());
    holder->destroyNow();
    DoActionDelay::DelayAction(0, [&] { ran.push_back({"again", 0}); });
    ASSERT_NE(engine.scene().find("DelayAction"), nullptr);
    Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"again"}));
}

TEST_F(DoActionDelayTest, ACopyStartsWithoutPendingCalls) {
    vr::SceneObject* owner = vr::SceneObject::create("Panel");
    Schedule(owner->addComponent<DoActionDelay>(), "once", 0.1f);
    vr::SceneObject* copy = owner->instantiate();
    EXPECT_EQ(copy->getComponent<DoActionDelay>()->PendingCount(), 0u);
    Frames(10);
    // Had the copy taken over the pending call, the name would appear twice.
    EXPECT_EQ(Names(), (std::vector<std::string>{"once"}));
}

} // namespace
