#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/app/RunVitalrun.h"

namespace {

using vr::test::runVitalrun;

// Every level of the ladder loads from its template and map file, plays under the game's bot
// to a win at its own kind of finish, without an error, in 30 to 90 seconds of game time.
TEST(LevelPlayDemo, EveryLevelPlaysToAWinAtItsFinish) {
    struct Case {
        int level;
        std::set<std::string> ends; // how the run may end
    };
    const std::set<std::string> step{"step"}, boss{"boss"}, hammer{"hammer", "path"};
    const Case cases[] = {{1, step},    {2, step},    {3, step},   {4, step},   {5, boss},
                          {6, hammer},  {7, step},    {8, step},   {9, hammer}, {10, boss},
                          {11, step},   {12, hammer}, {13, step},  {14, step},  {15, boss}};
    const auto dir = std::filesystem::temp_directory_path() / ("vitalrun-levelplay-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        std::filesystem::remove_all(dir);
        auto r = runVitalrun({"--headless", "--frames", "9000", "--scene", "Demo/LevelPlay", "--level",
                              std::to_string(c.level), "--seed", "1", "--data-dir", dir.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.report.is_object()) << r.out;
        EXPECT_EQ(r.report["errors"], 0) << r.err;
        EXPECT_LT(r.report["frames"].get<int>(), 9000) << "the run ended and the demo stopped";
        const auto& p = r.report["levelPlay"];
        ASSERT_TRUE(p.is_object()) << r.out;
        EXPECT_EQ(p["level"], c.level);
        EXPECT_EQ(p["win"], true);
        EXPECT_TRUE(c.ends.count(p["end"].get<std::string>())) << p["end"];
        EXPECT_GE(p["seconds"].get<double>(), 30);
        EXPECT_LE(p["seconds"].get<double>(), 90);
    }
    std::filesystem::remove_all(dir);
}

// A level number past the ladder is no level: the demo says so and plays nothing.
TEST(LevelPlayDemo, AMissingLevelIsAnError) {
    const auto dir = std::filesystem::temp_directory_path() / ("vitalrun-levelplay-none-" + std::to_string(::getpid()));
    auto r = runVitalrun({"--headless", "--frames", "30", "--scene", "Demo/LevelPlay", "--level", "89", "--data-dir",
                          dir.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GT(r.report["errors"].get<int>(), 0);
    EXPECT_EQ(r.report["levelPlay"]["level"], 89);
    std::filesystem::remove_all(dir);
}

} // namespace
