/*
 * Drives an AdManager through scripted networks and checks what its callers hear, how the current
 * network rotates and what is left in the preference store. Start hands over the fakes and keeps
 * plain pointers to them; the fakes write the operations they receive into the shared calls list,
 * while the callbacks made by Note and NoteFail write outcomes into got. A typical test calls
 * Play, raises events with Fire on the current fake and compares got and calls with the expected
 * lists. Time-outs are reached by running engine frames in Seconds, not by sleeping. Start has to
 * run before Video or Interstitial can find a network.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/PrefStore.h"
#include "game/sdk/AdManager.h"
#include "tests/game/sdk/FakeAdController.h"
#include "tests/support/LogCapture.h"

namespace {

class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest() {
        dir = std::filesystem::temp_directory_path() /
              ("vr_sdk_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A prefs.db left by an interrupted run could supply a stored banner index, so the
        // directory starts empty. Removing a path that does not exist is not an error.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store = std::make_unique<vr::PrefStore>(dir / "prefs.db");
        manager = std::make_unique<AdManager>(*store);
    }
    ~AdManagerTest() override {
        // The manager was built on *store, so it goes first; the store then goes before the
        // directory holding its file is deleted.
        manager.reset();
        store.reset();
        std::filesystem::remove_all(dir);
    }

    // `n` networks named A, B, C ... handed to Init; the calls Init made are forgotten.
    void Start(int n) {
        std::vector<std::unique_ptr<AdController>> list;
        for (int i = 0; i < n; ++i) {
            auto c = std::make_unique<FakeAdController>(std::string(1, static_cast<char>('A' + i)), calls);
            // The pointer is taken before ownership moves on. It dangles once the manager is
            // replaced, so tests that build a second manager clear fakes first.
            fakes.push_back(c.get());
            list.push_back(std::move(c));
        }
        manager->Init(std::move(list));
        calls.clear();
    }
    // Without networks the index is -1, which at() receives as a huge unsigned value and answers
    // with std::out_of_range instead of reading outside the vector.
    FakeAdController& Video() { return *fakes.at(manager->curVideoIndex()); }
    FakeAdController& Interstitial() { return *fakes.at(manager->curInterstitialIndex()); }
    AdManager::Callback Note(const char* what) {
        // Only the pointer is captured, so the text must outlive the callback; string literals do.
        return [this, what] { got.push_back(what); };
    }
    AdManager::FailCallback NoteFail() {
        return [this](const std::string& m) { got.push_back("fail:" + m); };
    }
    void Play() { manager->PlayVideoAd(Note("suc"), Note("skip"), NoteFail()); }
    void ShowInterstitial() { manager->ShowInterstitialAd(Note("suc"), Note("skip"), NoteFail()); }
    // One second is 60 frames, so 29.5 s runs 1770 of them. Rounding keeps a product that lands
    // just under a whole number from losing a frame.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) engine.frame();
    }
    long Calls(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

    // Declared first, so it is built before the other members and destroyed after them.
    vr::Engine engine{vr::EngineConfig{.seed = 7}};
    vr::test::LogCapture log;
    std::filesystem::path dir;
    std::unique_ptr<vr::PrefStore> store;
    std::unique_ptr<AdManager> manager;
    // The fakes hold a reference to calls, so it must outlive the manager; the destructor resets
    // the manager while this vector still exists.
    std::vector<std::string> calls, got;
    std::vector<FakeAdController*> fakes;
};

using Strings = std::vector<std::string>;

TEST_F(AdManagerTest, EachVideoRequestEndsInItsFirstOutcomeAndRotatesOnce) {
    struct Row {
        const char* name;
        Strings events;
        Strings want;
    };
    const Row rows[] = {
        {"reward then close", {"opening", "reward", "close"}, {"suc"}},
        {"closed early", {"opening", "close"}, {"skip"}},
        {"close then a late reward", {"close", "reward"}, {"skip"}},
        {"failed show then close", {"fail", "close"}, {"fail:network message"}},
        {"reward sent twice", {"reward", "reward", "close"}, {"suc"}},
    };
    Start(1);
    for (const Row& row : rows) {
        got.clear();
        calls.clear();
        Play();
        for (const auto& e : row.events) Video().Fire(e);
        EXPECT_EQ(got, row.want) << row.name;
        // With a single network every rotation comes back to A and loads it again, so the number
        // of loads counts the rotations. In "reward then close" the reward rotates and the close
        // must not, which gives 1.
        EXPECT_EQ(Calls("A.LoadVideoAd"), 1) << row.name << ": one network reloads once per show";
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AdManagerTest, TheFirstVideoAfterInitReachesItsCaller) {
    Start(1);
    EXPECT_TRUE(fakes[0]->VideoListened()) << "Init listens before the first load";
    Play();
    // A single entry: asking for a video loads nothing by itself, the reload comes with the
    // outcome.
    EXPECT_EQ(calls, (Strings{"A.PlayVideoAd"}));
    fakes[0]->Fire("reward");
    EXPECT_EQ(got, (Strings{"suc"}));
}

TEST_F(AdManagerTest, TwoNetworksTakeTurnsAndTheOldOneNoLongerReachesTheManager) {
    Start(2);
    FakeAdController& first = Video();
    // 1 - 0 is 1 and 1 - 1 is 0, so this is the other network whichever one the manager starts
    // with.
    FakeAdController& second = *fakes[1 - manager->curVideoIndex()];
    Play();
    first.Fire("reward");
    EXPECT_EQ(got, (Strings{"suc"}));
    EXPECT_EQ(&Video(), &second);
    EXPECT_EQ(Calls(second.TypeName() + ".LoadVideoAd"), 1);
    EXPECT_FALSE(first.VideoListened());
    // This is the normal close after a reward, arriving when the manager has already moved on. It
    // must add nothing to got, where the only "skip" expected is the one from the second network.
    first.Fire("close");
    Play();
    second.Fire("close");
    EXPECT_EQ(got, (Strings{"suc", "skip"}));
    EXPECT_EQ(&Video(), &first);
}

TEST_F(AdManagerTest, ACallbackMayAskForTheNextVideoAtOnce) {
    Start(2);
    FakeAdController& first = Video();
    // Play runs inside the handling of the close. For its request to land on the next network, the
    // manager must have finished the old request and rotated before it calls back.
    manager->PlayVideoAd({}, [this] { Play(); }, {});
    first.Fire("close");
    FakeAdController& second = Video();
    ASSERT_NE(&second, &first);
    second.Fire("reward");
    EXPECT_EQ(got, (Strings{"suc"})) << "the second request went to the next network";
}

TEST_F(AdManagerTest, ASilentNetworkTimesOutInRealTimeAndItsLateAnswerIsDropped) {
    for (float scale : {1.f, 0.f}) { // a paused game times out all the same
        got.clear();
        // The old fakes die with the old manager on the next line, and Start appends, so without
        // this fakes[0] would still point at the first pass's network.
        fakes.clear();
        manager = std::make_unique<AdManager>(*store);
        Start(1);
        vr::Time::setTimeScale(scale);
        Play();
        // 29.5 s and then one more second bracket the 30 s limit, without tying the test to an
        // exact frame.
        Seconds(29.5);
        EXPECT_TRUE(got.empty()) << scale;
        Seconds(1);
        EXPECT_EQ(got, (Strings{"fail:video_not_ready"})) << scale;
        fakes[0]->Fire("reward");
        fakes[0]->Fire("close");
        EXPECT_EQ(got, (Strings{"fail:video_not_ready"})) << scale;
        // Each pass has its own manager with fresh counts, so 1 is right both times. The late
        // reward is not counted either.
        EXPECT_EQ(manager->videoCounts().timeouts, 1);
        EXPECT_EQ(manager->videoCounts().rewards, 0);
        EXPECT_TRUE(log.contains("播放广告没有返回"));
    }
    vr::Time::setTimeScale(1);
    EXPECT_TRUE(log.errors().empty()) << "a network that does not answer is no fault of the game";
}

TEST_F(AdManagerTest, AnOpenedVideoNeverTimesOut) {
    Start(1);
    Play();
    fakes[0]->Fire("opening");
    // Twice the time-out. The opening event ends the wait for an answer, yet the request stays
    // open for the reward below.
    Seconds(60);
    EXPECT_TRUE(got.empty());
    fakes[0]->Fire("reward");
    EXPECT_EQ(got, (Strings{"suc"}));
}

TEST_F(AdManagerTest, ATimeOutBelongsToItsOwnRequest) {
    Start(1);
    Play();
    Seconds(20);
    fakes[0]->Fire("close");
    Play(); // at 20 s: the first check (due at 30 s) must leave it alone
    // Now at 35 s: the first request's check has come due at 30 s, but the second request is only
    // 15 s old.
    Seconds(15);
    EXPECT_EQ(got, (Strings{"skip"}));
    // Now at 55 s, past the second request's own limit at 20 + 30 = 50 s.
    Seconds(20);
    EXPECT_EQ(got, (Strings{"skip", "fail:video_not_ready"}));
}

TEST_F(AdManagerTest, WithoutNetworksEveryRequestFailsAtOnceAndNothingIsStored) {
    Start(0);
    EXPECT_EQ(manager->curVideoIndex(), AdManager::NotInitIndex);
    EXPECT_EQ(manager->curInterstitialIndex(), AdManager::NotInitIndex);
    // With no network to choose from, Init must not draw and store a banner index that a later
    // start would read.
    EXPECT_FALSE(store->hasKey(AdManager::BannerIndexKey));
    EXPECT_FALSE(manager->isVideoReady());
    EXPECT_FALSE(manager->isInterstitialReady());
    Play();
    ShowInterstitial();
    manager->ShowBanner();
    // An interstitial without a network fails with the same text as a video.
    EXPECT_EQ(got, (Strings{"fail:video_not_ready", "fail:video_not_ready"}));
    EXPECT_TRUE(log.contains("out of range,m_CurVideoIndex:-1   m_AdControllers.Count:0"));
    Seconds(31);
    EXPECT_EQ(got.size(), 2u) << "nothing is left to time out";
}

TEST_F(AdManagerTest, ReadinessAsksTheCurrentNetwork) {
    Start(2);
    EXPECT_TRUE(manager->isVideoReady());
    // Only the current network is switched off. The other one still reports ready, so asking the
    // whole list would give the wrong answer.
    Video().videoReady = false;
    Interstitial().interstitialReady = false;
    EXPECT_FALSE(manager->isVideoReady());
    EXPECT_FALSE(manager->isInterstitialReady());
}

TEST_F(AdManagerTest, EachInterstitialEndsInItsFirstOutcomeAndRotatesOnce) {
    struct Row {
        const char* name;
        Strings events;
        Strings want;
    };
    const Row rows[] = {
        {"shown then closed", {"i.opening", "i.suc", "i.close"}, {"suc"}},
        {"closed early", {"i.close"}, {"skip"}},
        {"failed then closed", {"i.fail", "i.close"}, {"fail:network message"}},
    };
    Start(3);
    for (const Row& row : rows) {
        got.clear();
        const int before = manager->curInterstitialIndex();
        // Taken before the show, because the first outcome rotates and Interstitial() would then
        // name another network, while the remaining events still come from this one.
        FakeAdController& shown = Interstitial();
        ShowInterstitial();
        for (const auto& e : row.events) shown.Fire(e);
        EXPECT_EQ(got, row.want) << row.name;
        // The index moves one step per show and wraps: 0 to 1, 1 to 2, 2 to 0. The trailing
        // "i.close" must not add a second step.
        EXPECT_EQ(manager->curInterstitialIndex(), (before + 1) % 3) << row.name;
    }
    // The result screen asks without callbacks.
    manager->ShowInterstitialAd({}, {}, {});
    // The success arrives with no callback to run, and this must pass without an error entry.
    Interstitial().Fire("i.suc");
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AdManagerTest, StoredBannerIndexGivesADefinedNetwork) {
    struct Row {
        const char* name;
        // Prepares the store for the row before the manager reads it.
        void (*store)(vr::PrefStore&);
        int atInit; // -2: any drawn index
    };
    const Row rows[] = {
        {"absent", [](vr::PrefStore&) {}, -2},
        {"negative", [](vr::PrefStore& s) { s.setInt(AdManager::BannerIndexKey, -7); }, -2},
        {"text", [](vr::PrefStore& s) { s.setString(AdManager::BannerIndexKey, "abc"); }, -2},
        {"nan", [](vr::PrefStore& s) { s.setString(AdManager::BannerIndexKey, "nan"); }, -2},
        {"in range", [](vr::PrefStore& s) { s.setInt(AdManager::BannerIndexKey, 1); }, 1},
        {"past the count", [](vr::PrefStore& s) { s.setInt(AdManager::BannerIndexKey, 5); }, 5},
    };
    for (const Row& row : rows) {
        store->deleteAll();
        row.store(*store);
        fakes.clear();
        manager = std::make_unique<AdManager>(*store);
        // Start is not used here because it clears calls after Init, and the LoadBanner made
        // during Init is what this test counts.
        std::vector<std::unique_ptr<AdController>> list;
        for (const char* name : {"A", "B", "C"}) {
            auto c = std::make_unique<FakeAdController>(name, calls);
            fakes.push_back(c.get());
            list.push_back(std::move(c));
        }
        calls.clear();
        manager->Init(std::move(list));
        const int index = manager->curBannerIndex();
        if (row.atInit == -2) EXPECT_TRUE(index >= 0 && index < 3) << row.name << ": " << index;
        else EXPECT_EQ(index, row.atInit) << row.name;
        // std::min keeps the lookup inside the three fakes when the index is 5. A stored 1 expects
        // one B.LoadBanner; a stored 5 expects no load, since Init leaves it uncorrected.
        EXPECT_EQ(Calls(fakes[std::min(index, 2)]->TypeName() + ".LoadBanner"), index < 3 ? 1 : 0) << row.name;
    }
    // 5 of 3: the range error, then 5 mod 3 is stored and shown.
    log.clear();
    calls.clear();
    // Still the manager of the last row, whose index is 5.
    manager->ShowBanner();
    EXPECT_EQ(store->getInt(AdManager::BannerIndexKey), 2);
    EXPECT_EQ(calls, (Strings{"C.ShowBanner"}));
    EXPECT_TRUE(log.contains("out of range,curBannerIndex:5   m_AdControllers.Count:3"));
}

TEST_F(AdManagerTest, HidingABannerPreloadsTheNextNetwork) {
    // Stored before Start, because the manager takes its banner index from the store during Init.
    store->setInt(AdManager::BannerIndexKey, 2);
    Start(3);
    manager->HideBanner();
    // The index wraps from 2 to 0, so C is hidden first and A is loaded for the next time.
    EXPECT_EQ(calls, (Strings{"C.HideBanner", "A.LoadBanner"}));
    EXPECT_EQ(manager->curBannerIndex(), 0);
    EXPECT_FALSE(fakes[2]->onBannerAdClosed) << "the old network's banner handlers are released";
    calls.clear();
    // A banner closed from the network's side rotates as well, from 0 to 1, but without a
    // HideBanner call.
    fakes[0]->Fire("b.closed");
    EXPECT_EQ(calls, (Strings{"B.LoadBanner"}));
}

TEST_F(AdManagerTest, TheRunReportCountsVideoOutcomes) {
    Start(1);
    Play();
    fakes[0]->Fire("reward");
    Play();
    fakes[0]->Fire("close");
    Play();
    fakes[0]->Fire("fail");
    Play();
    // The fourth request gets no event and runs past the 30 s limit, so each kind of outcome
    // occurs once in four requests.
    Seconds(31);
    const auto& video = engine.report()["ads"]["video"];
    EXPECT_EQ(video["requests"], 4);
    EXPECT_EQ(video["rewards"], 1);
    EXPECT_EQ(video["skips"], 1);
    EXPECT_EQ(video["failures"], 1);
    EXPECT_EQ(video["timeouts"], 1);
}

TEST_F(AdManagerTest, NetworkTextsStayPlainData) {
    Start(1);
    // Holds format markers, a line break, a byte that is never valid in UTF-8 and 1,048,576
    // further characters.
    const std::string hostile = "{0} %s\nforged line\xff" + std::string(1 << 20, 'x');
    Play();
    fakes[0]->Fire("fail", hostile);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_LE(got[0].size(), std::string("fail:").size() + 4096);
    // rfind with position 0 matches only at the start, so this is a prefix test. The byte \xff has
    // become U+FFFD, three bytes in UTF-8.
    EXPECT_EQ(got[0].rfind("fail:{0} %s\nforged line\xEF\xBF\xBDxxx", 0), 0u) << "kept as written, made valid";
    for (const auto& line : log.all()) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_LT(line.size(), 1024u);
    }
}

TEST_F(AdManagerTest, ReleaseFreesEveryNetworkOnce) {
    Start(2);
    manager->Release();
    manager.reset();
    // The exact list also proves that destroying the manager after Release does not release the
    // networks again.
    EXPECT_EQ(calls, (Strings{"A.Release", "B.Release"}));
}

} // namespace
