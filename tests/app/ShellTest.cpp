// The game as a player starts it: what a run reports, a second run on the same data, a bot's
// run that ends at its first result, and a damaged profile.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/app/RunVitalrun.h"

namespace {

using nlohmann::json;
using vr::test::DataDir;
using vr::test::runVitalrun;

// Runs a short python3 program on the run's preference store and returns what it prints.
std::string onStore(const std::string& dataDir, const std::string& program) {
    // The program is pasted into a double-quoted shell argument, so a double quote inside it must
    // reach the shell as \", written \\\" in the C++ literal. The commit is appended after it, as
    // sqlite3 would otherwise drop inserted rows when the process ends.
    const std::string command = "python3 -c \"import sqlite3; db = sqlite3.connect('" + dataDir + "/prefs.sqlite3'); " +
                                program + "; db.commit()\"";
    std::string out;
    // Only standard output is read. If the pipe can't be opened, the result is an empty string.
    if (FILE* p = ::popen(command.c_str(), "r")) {
        std::array<char, 256> buf{};
        // fgets takes at most 255 characters at a time; appending joins longer lines again.
        while (std::fgets(buf.data(), int(buf.size()), p))
            out += buf.data();
        ::pclose(p);
    }
    return out;
}

vr::test::RunResult play(const std::string& dataDir, int frames, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--frames", std::to_string(frames), "--data-dir", dataDir};
    args.insert(args.end(), extra.begin(), extra.end());
    return runVitalrun(args);
}

TEST(Shell, AFirstRunOpensLevelOneAndReportsTheProfile) {
    // A named folder, so that both starts in this test work on the same data.
    const DataDir dir("shell-first");
    auto r = play(dir, 600);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json& report = r.report;
    EXPECT_EQ(report["displays"], json({"SplashSceneDisplayController", "MBattleSceneViewController"})) << r.out;
    EXPECT_EQ(report["activeDisplay"], "MBattleSceneViewController");
    EXPECT_EQ(report["hud"], "home");
    EXPECT_EQ(report["prebuiltScene"], "taken");
    EXPECT_EQ(report["level"], 1);
    EXPECT_EQ(report["mapId"], 1);
    EXPECT_EQ(report["curLevel"], 1);
    EXPECT_EQ(report["levelsLoaded"], 1);
    EXPECT_EQ(report["profileRecovered"], false);
    const json& profile = report["profile"];
    for (const char* key : {"id", "level", "coin", "diamond", "card", "loginDays", "curRoleId", "levelStars"})
        EXPECT_TRUE(profile.contains(key)) << key << " in " << r.out;
    EXPECT_EQ(profile["loginDays"], 1);
    EXPECT_EQ(profile["curRoleId"], 1);
    EXPECT_EQ(report["errors"], 0) << r.err;

    auto again = play(dir, 60);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.report["profile"]["loginDays"], 1) << "the same day counts once";
}

TEST(Shell, ABotRunWithoutAFrameLimitEndsAtItsFirstResult) {
    // The temporary DataDir lives until the end of this full statement, so the folder is there for
    // the whole run and is removed right after it. The checks below need just the report.
    auto r = runVitalrun({"--headless", "--autoplay", "--level", "2", "--seed", "3", "--data-dir", DataDir("shell-bot")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json& report = r.report;
    EXPECT_EQ(report["hud"], "result") << r.out;
    // Fatal, because indexing a const array past its end is undefined in nlohmann::json.
    ASSERT_EQ(report["results"].size(), 1u);
    EXPECT_EQ(report["results"][0]["level"], 2);
    EXPECT_EQ(report["level"], 2);
    EXPECT_LT(report["frames"].get<int>(), 72000);
    EXPECT_EQ(report["errors"], 0) << r.err;
}

TEST(Shell, ALaunchLevelIsChosenAsInTheLevelList) {
    auto r = play(DataDir("shell-level"), 300, {"--level", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.report["level"], 3) << r.out;
    EXPECT_EQ(r.report["mapId"], 3);
    EXPECT_EQ(r.report["curLevel"], 3);
}

TEST(Shell, ADamagedProfileIsKeptAsideAndTheProgressStays) {
    const DataDir dir("shell-damaged");
    // One frame is enough for the game to create its store. The edit below inserts rows and makes
    // no table, so it depends on this start.
    ASSERT_EQ(play(dir, 1).exitCode, 0);
    // '{oops' can't be parsed as JSON, which damages the profile. CurLevel is a row of its own; 3
    // differs from the 1 of a first start, so the checks below can tell kept progress from a
    // reset.
    onStore(dir, "db.execute(\\\"INSERT OR REPLACE INTO prefs VALUES ('LocalUserData', '{oops'), ('CurLevel', 3)\\\")");
    auto r = play(dir, 600);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.report["profileRecovered"], true) << r.out;
    EXPECT_EQ(r.report["curLevel"], 3);
    EXPECT_EQ(r.report["level"], 3);
    EXPECT_EQ(r.report["errors"], 1) << r.err;
    // Python prints the matching values as a list, so this exact text means one row was set aside
    // and its damaged value is unchanged. The last newline comes from print.
    EXPECT_EQ(onStore(dir, "print([v for k, v in db.execute(\\\"SELECT key, value FROM prefs WHERE key LIKE "
                           "'LocalUserData.bad-%'\\\")])"),
              "['{oops']\n");
}

} // namespace
