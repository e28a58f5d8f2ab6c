/*
 * Passes absolute times to the action: started at 10 with a first interval of 1, it ignores 11 and
 * runs at 11.5.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/util/RandomTimeAction.h"

namespace {

TEST(RandomTimeAction, RunsAfterStrictlyMoreThanItsIntervalThenDrawsTheNext) {
    vr::Engine engine;
    int runs = 0;
    RandomTimeAction action(2.f, 3.f, 1.f, [&] { ++runs; }, 10.f);
    action.Update(11.f);
    EXPECT_EQ(runs, 0) << "exactly the interval is not enough";
    action.Update(11.5f);
    EXPECT_EQ(runs, 1);
    for (int i = 0; i < 50; ++i) {
        EXPECT_GE(action.CurInterval(), 2.f);
        EXPECT_LE(action.CurInterval(), 3.f);
        // Steps of 3.5 exceed the longest interval, so 50 updates add 50 runs to the first.
        const float last = 11.5f + float(i) * 3.5f;
        action.Update(last + 3.5f);
    }
    EXPECT_EQ(runs, 51);
}

} // namespace
