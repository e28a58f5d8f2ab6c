/*
 * Tests a process-wide timer queue whose worker thread starts when something is added and ends
 * once nothing is left. Actions run on that worker, so the tests share results through atomics and
 * wait by polling. As the queue is one shared instance, the fixture waits for the worker to end
 * before and after each test and puts the interval back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "game/util/DelayDoAction.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace std::chrono_literals;
using Clock = DelayDoAction::Clock;

// Asks the condition before looking at the clock, so a condition that holds is reported as met
// even after the limit. The limit is generous, so that a slow machine does not fail a test.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class DelayDoActionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WaitUntil([] { return !DelayDoAction::Instance().Running(); })); }
    void TearDown() override {
        // Also keeps a late action from touching the locals of a finished test for as long as the
        // wait succeeds.
        EXPECT_TRUE(WaitUntil([] { return !DelayDoAction::Instance().Running(); })) << "the worker must end once idle";
        DelayDoAction::Instance().SetInterval(100);
    }
    DelayDoAction& queue = DelayDoAction::Instance();
    vr::test::LogCapture log;
};

// Add throws on the caller's own thread, before anything is queued, so the worker never starts.
TEST_F(DelayDoActionTest, BadArgumentsFailAtOnceWithTheirMessages) {
    struct {
        std::function<void()> action;
        int ms;
        const char* message;
    } cases[] = {
        {nullptr, 100, "ExTimer the action add can not be null"},
        {[] {}, 0, "ExTimer the miniSeconds 0 <= 0"},
        {[] {}, -5, "ExTimer the miniSeconds -5 <= 0"},
    };
    for (auto& c : cases) {
        try {
            queue.Add(c.action, c.ms);
            ADD_FAILURE() << "no failure for " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_FALSE(queue.Running()) << "nothing was queued";
}

TEST_F(DelayDoActionTest, FiresOnItsWorkerRoughlyOnTimeAndOnlyOnce) {
    std::atomic<int> fired{0};
    std::atomic<long long> firedAfterMs{-1};
    std::atomic<bool> onWorker{false};
    const auto mainId = std::this_thread::get_id();
    // Taken before Add, so the measured time cannot come out shorter than the 50 ms delay.
    const auto start = Clock::now();
    queue.Add(
        [&] {
            firedAfterMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            onWorker = std::this_thread::get_id() != mainId;
            // Raised last: once the test sees it, the two values stored above are final.
            ++fired;
        },
        50);
    ASSERT_TRUE(WaitUntil([&] { return fired.load() > 0; }));
    EXPECT_GE(firedAfterMs.load(), 50);
    EXPECT_LT(firedAfterMs.load(), 5000);
    EXPECT_TRUE(onWorker.load());
    // More than two worker intervals of 100 ms, enough for a second firing to show.
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(fired.load(), 1);
}

TEST_F(DelayDoActionTest, ACancelledTimerNeverRunsEvenWhenDueInTheSamePass) {
    std::atomic<int> ran{0};
    auto early = queue.Add([&] { ++ran; }, 20);
    early->Cancel();
    // Both are due in the same pass (the worker sleeps 100 ms); the first cancels the second.
    std::shared_ptr<DelayDoAction::TimerAction> second;
    std::atomic<bool> ready{false};
    queue.Add(
        [&] {
            while (!ready.load()) std::this_thread::yield();
            second->Cancel();
        },
        10);
    second = queue.Add([&] { ++ran; }, 10);
    ready = true;
    EXPECT_TRUE(second != nullptr);
    // A stopped worker means that the queue has dealt with every entry, so 0 is the final count.
    ASSERT_TRUE(WaitUntil([&] { return !queue.Running(); }));
    EXPECT_EQ(ran.load(), 0);
    EXPECT_TRUE(early->canceled());
}

// Five minutes is 300000 ms, or 3e11 ns, far beyond a 32-bit int. The due time is inclusive: not
// yet at 299999 ms, due at 300000.
TEST_F(DelayDoActionTest, LongDelaysDoNotOverflowTheirDueTime) {
    const DelayDoAction::TimerAction fiveMinutes([] {}, 300000);
    EXPECT_FALSE(fiveMinutes.CheckTimeToRun(fiveMinutes.StartTime() + 299999ms));
    EXPECT_TRUE(fiveMinutes.CheckTimeToRun(fiveMinutes.StartTime() + 300000ms));
    const DelayDoAction::TimerAction longest([] {}, INT_MAX);
    EXPECT_EQ(longest.DueTime() - longest.StartTime(), std::chrono::milliseconds(INT_MAX));

    std::atomic<bool> ran{false};
    auto task = queue.Add([&] { ran = true; }, 300000);
    std::this_thread::sleep_for(250ms);
    EXPECT_FALSE(ran.load());
    // Without this the worker would stay alive for five minutes and TearDown would give up after
    // 10 s.
    task->Cancel();
}

TEST_F(DelayDoActionTest, AFailingActionIsLoggedAndTheWorkerCarriesOn) {
    queue.SetInterval(5);
    std::atomic<bool> later{false};
    queue.Add([] { throw std::runtime_error("timer broke"); }, 5);
    // Due after the failing action, so it runs only if the worker survived the exception.
    queue.Add([&] { later = true; }, 30);
    ASSERT_TRUE(WaitUntil([&] { return later.load(); }));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("timer broke"), std::string::npos);
}

// The inner Add comes from the worker itself; it would block if the queue held its lock while
// running an action.
TEST_F(DelayDoActionTest, AnActionMayAddAnother) {
    queue.SetInterval(5);
    std::atomic<bool> second{false};
    queue.Add([&] { queue.Add([&] { second = true; }, 5); }, 5);
    EXPECT_TRUE(WaitUntil([&] { return second.load(); }));
}

TEST_F(DelayDoActionTest, AddsRacingTheWorkersEndAllRunExactlyOnce) {
    queue.SetInterval(1);
    constexpr int kThreads = 8, kEach = 40;
    // Sized once and never grown, since atomics cannot be moved. One counter for each of the 320
    // adds shows both a lost and a doubled run.
    std::vector<std::atomic<int>> runs(kThreads * kEach);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // k is worked out when the lambda is made, so the action does not depend on i,
                // which has moved on by the time it runs.
                queue.Add([&runs, k = t * kEach + i] { ++runs[size_t(k)]; }, 1);
                // Gaps of 0-3 ms let the worker run dry and end between adds.
                std::this_thread::sleep_for(std::chrono::microseconds((t * 7 + i * 13) % 3000));
            }
        });
    for (auto& th : threads) th.join();
    ASSERT_TRUE(WaitUntil([&] {
        for (auto& r : runs)
            if (r.load() == 0) return false;
        return true;
    }));
    // Leaves time for a second run to show before the counts are compared.
    std::this_thread::sleep_for(20ms);
    for (size_t k = 0; k < runs.size(); ++k) EXPECT_EQ(runs[k].load(), 1) << k;
}

} // namespace
