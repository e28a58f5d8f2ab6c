// The log and the preference store are called from worker threads (network replies, timers),
// so many threads at once must neither lose nor tear what they write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PrefStore.h"
#include "tests/support/LogCapture.h"

using namespace vr;
namespace fs = std::filesystem;

namespace {

constexpr int kThreads = 6;
// Keep this at 1000 or below: the preference test stores t * 1000 + i, and a larger count would
// let two threads write equal values, hiding a mix-up.
constexpr int kEach = 40;

// The text is different for each thread and index, so a lost, doubled or torn line shows up when
// the sorted lists are compared.
std::string line(int thread, int i) { return "worker " + std::to_string(thread) + " line " + std::to_string(i); }

// Runs a copy of work on each thread with the thread's index, and returns only after joining them
// all. Callers may therefore capture locals by reference and read the results straight afterwards.
template <class Work>
void runOnThreads(Work work) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(work, t);
    for (auto& t : threads) t.join();
}

TEST(SharedServices, EveryLineLoggedFromManyThreadsArrivesWhole) {
    test::LogCapture log;
    runOnThreads([](int t) {
        for (int i = 0; i < kEach; ++i) Log::info(line(t, i));
    });
    auto lines = log.all();
    std::vector<std::string> expected;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kEach; ++i) expected.push_back(line(t, i));
    // Threads interleave differently on each run, so both lists are sorted before comparing.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

TEST(SharedServices, ASinkThatLogsDoesNotLockTheLogUp) {
    test::LogCapture log;
    const int echo = Log::addSink([](LogLevel, const std::string& line) {
        if (line == "outer") Log::info("echo of outer");
    });
    std::thread worker([] { Log::info("outer"); });
    // If the log held a plain lock while calling its sinks, the nested call would block and this
    // join would never return.
    worker.join();
    Log::removeSink(echo);
    EXPECT_EQ(log.all(), std::vector<std::string>{"outer"}); // the echo reached no sink
}

TEST(SharedServices, PreferenceWritesFromManyThreadsAreAllKept) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("vr-shared-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The inner block destroys this store before the file is reopened, so the later reads come
        // from disk and not from its memory.
        PrefStore store(dir / "prefs.sqlite3");
        runOnThreads([&](int t) {
            for (int i = 0; i < kEach; ++i) {
                const std::string key = "k" + std::to_string(t) + "-" + std::to_string(i);
                ASSERT_TRUE(store.setInt(key, t * 1000 + i));
                // Only one thread writes each "last" key, so its final value is certain: thread 3
                // must leave "k3-39".
                ASSERT_TRUE(store.setString("last" + std::to_string(t), key));
                EXPECT_EQ(store.getInt(key, -1), t * 1000 + i);
            }
        });
        store.save();
    }
    PrefStore reopened(dir / "prefs.sqlite3");
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(reopened.getString("last" + std::to_string(t)), "k" + std::to_string(t) + "-" + std::to_string(kEach - 1));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(reopened.getInt("k" + std::to_string(t) + "-" + std::to_string(i), -1), t * 1000 + i);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
