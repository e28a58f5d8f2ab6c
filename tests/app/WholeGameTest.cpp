// The whole game as a player goes through it, driving the executable: a first start plays
// level 1 to its result and goes on to level 2; the next start holds that progress; a run
// killed at any instant of it loses no coins, doubles none and skips no level.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "tests/app/RunVitalrun.h"
#include "tests/support/KilledChild.h"

namespace {

using nlohmann::json;
using vr::test::DataDir;
using vr::test::runVitalrun;

constexpr const char* kSeed = "5";
// After the first result: a 5 s advert, the choice, the change to level 2 and its home.
constexpr long long kAfterResultFrames = 60 * 15;

std::vector<std::string> botArgs(const std::string& dataDir, long long frames) {
    std::vector<std::string> args{"--headless", "--autoplay", "--level", "1", "--seed", kSeed, "--data-dir", dataDir};
    if (frames >= 0) args.insert(args.end(), {"--frames", std::to_string(frames)});
    return args;
}

// Where the player stands after a start without input: the level's home, nothing played.
json openAgain(const std::string& dataDir) {
    auto r = runVitalrun({"--headless", "--frames", "400", "--data-dir", dataDir});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.report;
}

// The frames a bot's first level takes up to its result screen (a run without --frames ends there).
long long framesToFirstResult(const std::string& dataDir) {
    auto r = runVitalrun(botArgs(dataDir, -1));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.report["hud"], "result") << r.out;
    EXPECT_EQ(r.report["errors"], 0) << r.err;
    return r.report["frames"].get<long long>();
}

class WholeGame : public ::testing::Test {
protected:
    void SetUp() override {
        const DataDir probe("whole-probe");
        resultFrames = framesToFirstResult(probe);
        ASSERT_GT(resultFrames, 0);
    }
    long long resultFrames = 0;
};

TEST_F(WholeGame, FirstStartPlaysLevelOneAndTheNextStartHoldsLevelTwo) {
    const DataDir dir("whole-flow");
    auto first = runVitalrun(botArgs(dir, resultFrames + kAfterResultFrames));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const json& report = first.report;
    EXPECT_EQ(report["displays"][0], "SplashSceneDisplayController") << first.out;
    ASSERT_EQ(report["results"].size(), 1u) << first.out;
    const json& played = report["results"][0];
    EXPECT_EQ(played["level"], 1);
    EXPECT_EQ(played["mapId"], 1);
    EXPECT_EQ(report["level"], 2) << first.out;
    EXPECT_EQ(report["prebuiltScene"], "taken");
    EXPECT_EQ(report["errors"], 0) << first.err;
    const double paid = played["win"].get<bool>() ? played["coin"].get<double>() : 0.0;
    EXPECT_EQ(report["coins"].get<double>(), 10 * paid);

    const json again = openAgain(dir);
    EXPECT_EQ(again["level"], 2) << again.dump();
    EXPECT_EQ(again["hud"], "home");
    EXPECT_EQ(again["profile"]["level"], 2);
    EXPECT_EQ(again["coins"], report["coins"]);
    EXPECT_EQ(again["stars"], report["stars"]);
    EXPECT_EQ(again["profileRecovered"], false);
    EXPECT_EQ(again["errors"], 0);
}

TEST_F(WholeGame, AKillAnywhereLosesNoCoinsDoublesNoneAndSkipsNoLevel) {
    const DataDir reference("whole-reference");
    const long long frames = resultFrames + kAfterResultFrames;
    const auto begun = std::chrono::steady_clock::now();
    auto whole = runVitalrun(botArgs(reference, frames));
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const json& played = whole.report["results"][0];
    const double c = played["win"].get<bool>() ? played["coin"].get<double>() : 0.0;

    const char* bin = std::getenv("VITALRUN_BIN");
    ASSERT_TRUE(bin);
    std::mt19937 random(20261225);
    for (int round = 0; round < 8; ++round) {
        const DataDir dir("whole-killed-" + std::to_string(round));
        std::vector<std::string> args = botArgs(dir, frames);
        vr::test::KilledChild child([&](const vr::test::KilledChild::Ack&) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            std::vector<char*> argv{const_cast<char*>(bin)};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(bin, argv.data());
        });
        ASSERT_TRUE(child.started());
        // Anywhere from the splash to level 2: mid-level, mid-payout, mid-bonus.
        child.KillAfter(std::chrono::microseconds(std::uniform_int_distribution<long long>(0, took.count())(random)));

        const json after = openAgain(dir);
        ASSERT_TRUE(after.is_object()) << "round " << round;
        EXPECT_EQ(after["profileRecovered"], false) << "round " << round;
        EXPECT_EQ(after["errors"], 0) << "round " << round;
        const double coins = after["coins"].get<double>();
        EXPECT_TRUE(coins == 0 || coins == c || coins == 10 * c) << "round " << round << ": " << coins;
        const int level = after["level"].get<int>();
        EXPECT_TRUE(level == 1 || level == 2) << "round " << round << ": level " << level;
        // Level 2 opens only once level 1's reward was taken in full.
        if (level == 2) {
            EXPECT_EQ(coins, 10 * c) << "round " << round;
        }
    }
}

} // namespace
