/*
 * Runs the demo network behind a real AdManager and checks when and how each of its outcomes
 * reaches the caller. Start builds a manager around one DemoAdController with a fixed outcome,
 * Play sends a request, and Seconds steps the engine at 60 frames a second while the panel counts
 * down. The callbacks go through Got, which keeps both the text and the frame of the answer, so
 * order and timing can be checked. Play needs Start first, since there is no manager before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/sdk/AdManager.h"
#include "game/sdk/DemoAdController.h"
#include "game/sdk/DemoAdPanel.h"
#include "tests/support/LogCapture.h"

namespace {

using Strings = std::vector<std::string>;

// The demo network behind a real manager, with its real panel template.
class DemoAdControllerTest : public ::testing::Test {
protected:
    DemoAdControllerTest() {
        dir = std::filesystem::temp_directory_path() /
              ("vr_sdk_demo_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store = std::make_unique<vr::PrefStore>(dir / "prefs.db");
    }
    ~DemoAdControllerTest() override {
        manager.reset();
        store.reset();
        std::filesystem::remove_all(dir);
    }
    void Start(DemoAdOutcome outcome) {
        // A test may call Start repeatedly; the previous manager and the demo controller it owned
        // are destroyed here.
        manager = std::make_unique<AdManager>(*store);
        auto c = std::make_unique<DemoAdController>(outcome);
        // Not owning, and valid only until the next Start.
        demo = c.get();
        std::vector<std::unique_ptr<AdController>> list;
        list.push_back(std::move(c));
        manager->Init(std::move(list));
    }
    void Play() {
        manager->PlayVideoAd([this] { Got("suc"); }, [this] { Got("skip"); },
                             [this](const std::string& m) { Got("fail:" + m); });
    }
    void Got(const std::string& what) {
        got.push_back(what);
        // Holds the frame of the latest answer only.
        answeredAt = vr::Time::frameCount();
    }
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) engine.frame();
    }

    vr::Engine engine{vr::EngineConfig{.seed = 3}};
    vr::test::LogCapture log;
    std::filesystem::path dir;
    std::unique_ptr<vr::PrefStore> store;
    std::unique_ptr<AdManager> manager;
    DemoAdController* demo = nullptr;
    Strings got;
    // Stays -1 until the first answer.
    long long answeredAt = -1;
};

TEST_F(DemoAdControllerTest, EachOutcomeAnswersWhenTheCountdownEnds) {
    struct Row {
        DemoAdOutcome outcome;
        const char* name;
        bool panel;         // a panel opens
        Strings atEnd;      // what the caller has heard once the five seconds are over
        // The silent row expects the manager's own time-out. An opened video is exempt from that,
        // so the silent outcome must not report its video as opened even though a panel is shown.
        Strings afterWait;  // ... and after the manager's time-out
    };
    const Row rows[] = {
        {DemoAdOutcome::Reward, "reward", true, {"suc"}, {"suc"}},
        {DemoAdOutcome::Skip, "skip", true, {"skip"}, {"skip"}},
        {DemoAdOutcome::Fail, "fail", true, {"fail:video_failed"}, {"fail:video_failed"}},
        {DemoAdOutcome::NoFill, "nofill", false, {"fail:video_not_ready"}, {"fail:video_not_ready"}},
        {DemoAdOutcome::Silent, "silent", true, {}, {"fail:video_not_ready"}},
    };
    for (const Row& row : rows) {
        got.clear();
        Start(row.outcome);
        Play();
        EXPECT_EQ(demo->Panel() != nullptr, row.panel) << row.name;
        if (row.panel) {
            // 294 of the 300 frames: nothing may be answered yet, and the tenth of a second that
            // is left still reads as "1".
            Seconds(4.9);
            EXPECT_TRUE(got.empty()) << row.name;
            ASSERT_TRUE(demo->Panel()) << row.name;
            EXPECT_EQ(demo->Panel()->countdownText->text(), "1") << row.name;
        }
        // Brings a panel row to 306 frames, just past the end. The row without a panel has its
        // failure by now too.
        Seconds(0.2);
        EXPECT_EQ(got, row.atEnd) << row.name;
        EXPECT_FALSE(demo->Panel()) << row.name << ": the panel is gone";
        // Goes past the manager's 30 s limit. It brings the silent row its failure and shows that
        // the other rows get no second answer.
        Seconds(30);
        EXPECT_EQ(got, row.afterWait) << row.name;
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(DemoAdControllerTest, TheAnswerComesAtTheSameFrameOfFrameTimeEvenWhenPaused) {
    Start(DemoAdOutcome::Reward);
    vr::Time::setTimeScale(0);
    // Read directly before Play with no frame in between, so the difference below is the pure
    // length of the countdown.
    const long long from = vr::Time::frameCount();
    Play();
    // One second longer than the countdown, so an answer that came late would show up as a wrong
    // frame number instead of a missing answer.
    Seconds(6);
    vr::Time::setTimeScale(1);
    EXPECT_EQ(got, (Strings{"suc"}));
    EXPECT_EQ(answeredAt - from, 300) << "five seconds of 60 frames";
}

TEST_F(DemoAdControllerTest, ClosingEarlySkipsAndTheVideoIsReadyAgain) {
    Start(DemoAdOutcome::Reward);
    Play();
    Seconds(2);
    auto* close = demo->Panel()->gameObject()->getComponentInChildren<vr::Button>();
    ASSERT_TRUE(close) << "the card has its close button";
    // Pressed at 2 s of 5, so the skip has to come from the button and not from the countdown.
    close->press();
    EXPECT_EQ(got, (Strings{"skip"}));
    EXPECT_TRUE(manager->isVideoReady()) << "the rotation loaded the next one";
    // Now 7 s after the request, beyond the original end at 5 s. The countdown of the closed panel
    // must not deliver its reward.
    Seconds(5);
    EXPECT_EQ(got, (Strings{"skip"}));
    Play();
    Seconds(1);
    // The back key takes the same way out as the close button and also counts as a skip.
    demo->Panel()->GoBack(); // the back key
    EXPECT_EQ(got, (Strings{"skip", "skip"}));
}

TEST_F(DemoAdControllerTest, AnInterstitialRunsThreeSecondsAndOneAdvertIsOpenAtATime) {
    Start(DemoAdOutcome::Reward);
    EXPECT_TRUE(manager->isInterstitialReady());
    manager->ShowInterstitialAd([this] { Got("suc"); }, [this] { Got("skip"); }, {});
    // 174 frames, and 186 after the next step, which brackets the end at 3 × 60 = 180.
    Seconds(2.9);
    EXPECT_TRUE(got.empty());
    Seconds(0.2);
    EXPECT_EQ(got, (Strings{"suc"}));
    Play();
    // Opened while the video's panel is still up. That panel is closed first, so the video's
    // "skip" is heard at once, before any frame runs.
    manager->ShowInterstitialAd([this] { Got("suc"); }, [this] { Got("skip"); }, {});
    EXPECT_EQ(got, (Strings{"suc", "skip"})) << "the video it covered was closed";
    EXPECT_EQ(DemoAdPanel::OpenCount(), 1);
    Seconds(3.1);
    EXPECT_EQ(got, (Strings{"suc", "skip", "suc"}));
    EXPECT_EQ(DemoAdPanel::OpenCount(), 0);
    // Two interstitials and one video were opened in this test; only the video counts here.
    EXPECT_EQ(engine.report()["ads"]["video"]["open"], 1);
}

TEST_F(DemoAdControllerTest, BannersFailWithoutAnError) {
    Start(DemoAdOutcome::Reward);
    manager->ShowBanner();
    manager->HideBanner();
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(DemoAdControllerTest, OutcomeNamesParse) {
    EXPECT_EQ(DemoAdController::ParseOutcome("reward"), DemoAdOutcome::Reward);
    EXPECT_EQ(DemoAdController::ParseOutcome("skip"), DemoAdOutcome::Skip);
    EXPECT_EQ(DemoAdController::ParseOutcome("fail"), DemoAdOutcome::Fail);
    EXPECT_EQ(DemoAdController::ParseOutcome("nofill"), DemoAdOutcome::NoFill);
    EXPECT_EQ(DemoAdController::ParseOutcome("silent"), DemoAdOutcome::Silent);
    // A name that matches no outcome gives Reward instead of an error.
    EXPECT_EQ(DemoAdController::ParseOutcome("{0}\n"), DemoAdOutcome::Reward);
}

} // namespace
