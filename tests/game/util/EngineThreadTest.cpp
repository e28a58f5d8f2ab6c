/*
 * Checks that actions posted from worker threads or the main thread are queued and then run on the
 * main thread during an engine frame. The tests post, step frames and look at plain variables that
 * the actions changed; those need no lock because the actions run inside the frame call. They also
 * cover when the dispatcher object comes into being, and what happens to queued work when that
 * object or the whole engine goes away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/util/EngineThread.h"
#include "tests/support/LogCapture.h"

namespace {

class EngineThreadTest : public ::testing::Test {
protected:
    // Held by pointer so that a test can end the engine and start a second one.
    std::unique_ptr<vr::Engine> engine = std::make_unique<vr::Engine>();
    vr::test::LogCapture log;
};

TEST_F(EngineThreadTest, PostsFromSeveralThreadsRunOnceOnTheMainThreadNextFrame) {
    EngineThread::Init();
    constexpr int kThreads = 4, kEach = 200;
    const auto mainId = std::this_thread::get_id();
    std::vector<int> runs(kThreads * kEach, 0);      // only touched on the main thread
    std::vector<std::vector<int>> order(kThreads);   // likewise
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                EngineThread::PostAction([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    ++runs[size_t(t * kEach + i)];
                    order[size_t(t)].push_back(i);
                });
        });
    // After the joins all 800 posts are queued and no worker is left, so the next frame has the
    // full set to run.
    for (auto& th : threads) th.join();
    for (int r : runs) ASSERT_EQ(r, 0) << "nothing runs before the next frame";
    engine->frame();
    // The second frame would push a count to 2 if an action stayed in the queue after running.
    engine->frame();
    for (int r : runs) EXPECT_EQ(r, 1);
    EXPECT_EQ(offMain.load(), 0);
    // Only the order within one thread is checked; how the threads interleave is left open.
    for (auto& o : order) EXPECT_TRUE(std::is_sorted(o.begin(), o.end())) << "each poster's order is kept";
}

TEST_F(EngineThreadTest, AWorkerPostBeforeInitGetsTheDispatcherMadeOnTheMainThread) {
    ASSERT_EQ(EngineThread::instance(), nullptr);
    bool ran = false;
    std::thread worker([&] { EngineThread::PostAction([&] { ran = true; }); });
    worker.join();
    // The worker's post is merely queued. The dispatcher object appears once the main thread runs
    // a frame.
    EXPECT_EQ(EngineThread::instance(), nullptr) << "a worker never touches the scene";
    engine->frame();
    EXPECT_TRUE(ran);
    vr::SceneObject* holder = engine->scene().find("EngineThread");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->persistent());
    EXPECT_TRUE(holder->hidden());
}

TEST_F(EngineThreadTest, PostsMadeWhileRunningWaitForTheNextFrame) {
    std::vector<std::string> ran;
    EngineThread::PostAction([&] {
        ran.push_back("first");
        // Posted while the current batch is running, so it joins the next one. An action that
        // keeps reposting itself therefore cannot hold a frame forever.
        EngineThread::PostAction([&] { ran.push_back("second"); });
    });
    // An empty action is accepted and has no effect on the two frames below.
    EngineThread::PostAction(nullptr);
    engine->frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    engine->frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EngineThreadTest, AFailingCallbackIsLoggedAndTheNextRuns) {
    bool after = false;
    EngineThread::PostAction([] { throw std::runtime_error("posted broke"); });
    EngineThread::PostAction([&] { after = true; });
    engine->frame();
    EXPECT_TRUE(after);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("posted broke"), std::string::npos);
}

TEST_F(EngineThreadTest, ACallbackMayDestroyTheDispatcher) {
    std::vector<std::string> ran;
    // Destroys the dispatcher in the middle of its batch. The action after it still runs, so the
    // batch must outlive the component.
    EngineThread::PostAction([&] { EngineThread::instance()->gameObject()->destroyNow(); });
    EngineThread::PostAction([&] { ran.push_back("rest of the frame"); });
    engine->frame();
    EXPECT_EQ(EngineThread::instance(), nullptr);
    EngineThread::PostAction([&] { ran.push_back("next"); });
    // A post from the main thread creates a new dispatcher at once, unlike one from a worker.
    ASSERT_NE(EngineThread::instance(), nullptr);
    engine->frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"rest of the frame", "next"}));
}

TEST_F(EngineThreadTest, PostingWhileFramesRun) {
    EngineThread::Init();
    constexpr int kPosts = 2000;
    int ran = 0;
    std::thread worker([&] {
        for (int i = 0; i < kPosts; ++i) EngineThread::PostAction([&] { ++ran; });
    });
    // The frame limit ends the loop even if a post were lost, so such a fault fails the count
    // below instead of hanging.
    for (int frame = 0; frame < 10000 && ran < kPosts; ++frame) engine->frame();
    worker.join();
    // Picks up posts that arrived after the loop's last frame.
    engine->frame();
    EXPECT_EQ(ran, kPosts);
}

TEST_F(EngineThreadTest, PostsThatNeverRanEndWithTheirEngine) {
    bool ran = false;
    EngineThread::PostAction([&] { ran = true; });
    // Ends the old engine before the new one is built. Assigning directly would construct the
    // second while the first was still alive.
    engine.reset();
    engine = std::make_unique<vr::Engine>();
    engine->frame();
    EXPECT_FALSE(ran);
}

} // namespace
