/*
 * Runs AtomLock and AtomDictionary through misuse, re-entrant calls and several threads at once.
 * The lock passes an action's exception on to the caller, while the dictionary logs a failure and
 * carries on with a default. LogCapture objects count those errors, so the tests also show which
 * calls must stay silent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/util/AtomDictionary.h"
#include "game/util/AtomLock.h"
#include "tests/support/LogCapture.h"

namespace {

// The exception has to reach the caller with the lock already free, or the threads below would
// block for ever. Four threads of 5000 increments make 20000; a lost update would leave less.
TEST(AtomLock, ReleasesWhenTheActionFailsAndGuardsACounter) {
    AtomLock lock;
    EXPECT_THROW(lock.DoAction([] { throw std::runtime_error("x"); }), std::runtime_error);
    lock.DoAction(nullptr);
    long counter = 0; // guarded by `lock` only
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) lock.DoAction([&] { ++counter; });
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(counter, 20000);
}

// The error count is followed through the test: the duplicate Add logs one and keeps the old
// value, and reading a missing key logs the second. The failed TryGetValue and the second Remove
// add none.
TEST(AtomDictionary, FailuresAreLoggedAndAnsweredWithDefaults) {
    vr::test::LogCapture log;
    AtomDictionary<std::string, std::string> dict;
    dict.Add("coin", "old");
    dict.Add("coin", "new");
    EXPECT_EQ(dict["coin"], "old");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("same key"), std::string::npos);
    EXPECT_EQ(dict["missing"], "");
    EXPECT_EQ(log.errors().size(), 2u);

    std::string value = "x";
    EXPECT_FALSE(dict.TryGetValue("missing", value));
    // A miss overwrites the caller's variable with the default, so the earlier "x" is gone.
    EXPECT_EQ(value, "");
    EXPECT_TRUE(dict.TryGetValue("coin", value));
    EXPECT_EQ(value, "old");
    dict.Set("coin", "set");
    EXPECT_EQ(dict["coin"], "set");
    EXPECT_TRUE(dict.ContainsKey("coin"));
    EXPECT_EQ(dict.Count(), 1);
    EXPECT_TRUE(dict.Remove("coin"));
    EXPECT_FALSE(dict.Remove("coin"));
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_EQ(log.errors().size(), 2u);
}

TEST(AtomDictionary, ForeachMayUseTheDictionaryAndStopsOnAFailure) {
    vr::test::LogCapture log;
    AtomDictionary<int, int> dict;
    for (int i = 0; i < 5; ++i) dict.Add(i, i * 10);
    int sum = 0;
    dict.Foreach([&](const int& key, const int& value) {
        sum += value;
        dict.Set(key, value + 1); // would spin for ever if the lock were held
    });
    // 0+10+20+30+40: the walk passes on the values from before each Set.
    EXPECT_EQ(sum, 100);
    EXPECT_EQ(dict[0], 1);
    int visits = 0;
    dict.Foreach([&](const int&, const int&) {
        // The exception ends the walk at the second entry and is logged by Foreach, not passed on.
        if (++visits == 2) throw std::runtime_error("walk broke");
    });
    EXPECT_EQ(visits, 2);
    EXPECT_EQ(log.errors().size(), 1u);
    dict.Foreach(nullptr);
    auto values = dict.Values();
    // Sorted first, so that the check does not depend on the order of Values.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{1, 11, 21, 31, 41}));
}

TEST(AtomDictionary, ConcurrentUseKeepsEveryEntry) {
    AtomDictionary<int, int> dict;
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Every thread has its own range of 500 keys, so it can check its entries while
                // the others write.
                const int key = t * kEach + i;
                dict.Add(key, key);
                int v = -1;
                EXPECT_TRUE(dict.TryGetValue(key, v));
                EXPECT_EQ(v, key);
                dict.Set(key, key + 1);
                if (i % 2) dict.Remove(key);
                (void)dict.Count();
                (void)dict.Values();
            }
        });
    for (auto& th : threads) th.join();
    // Odd i are removed, leaving 250 per thread and 1000 in total. Key 2 stays and was set to 3.
    EXPECT_EQ(dict.Count(), kThreads * kEach / 2);
    EXPECT_EQ(dict[2], 3);
}

} // namespace
