#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/RunVitalrun.h"

namespace {

using vr::test::runVitalrun;

// The runner demo plays its 300 m track headless: the woven drag through the pad steers the
// player inside the lane, the player runs to the end of the track and wins there, and the
// level's end is noticed on a tenth frame.
TEST(RunnerDemo, RunsTheWholeTrackHeadless) {
    const auto dir = std::filesystem::temp_directory_path() / ("vitalrun-runner-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto r = runVitalrun(
        {"--headless", "--frames", "7000", "--scene", "Demo/Runner", "--seed", "1", "--data-dir", dir.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_EQ(r.report["errors"], 0) << r.err;
    const auto& g = r.report["runner"];
    ASSERT_TRUE(g.is_object()) << r.out;
    EXPECT_EQ(g["level"], 6);
    EXPECT_EQ(g["state"], 2);
    EXPECT_EQ(g["win"], true);
    EXPECT_GT(g["score"].get<float>(), 0);
    const long long resultFrame = g["resultFrame"];
    EXPECT_GT(resultFrame, 0);
    EXPECT_EQ(resultFrame % 10, 0);
    EXPECT_GE(g["health"].get<float>(), 0);
    EXPECT_LE(g["health"].get<float>(), 1);
    EXPECT_GE(g["status"].get<int>(), 0);
    EXPECT_LE(g["status"].get<int>(), 3);
    EXPECT_FLOAT_EQ(g["pathLength"].get<float>(), 300);
    EXPECT_FLOAT_EQ(g["distance"].get<float>(), 300);
    EXPECT_GE(g["minX"].get<float>(), -2);
    EXPECT_LE(g["maxX"].get<float>(), 2);
    EXPECT_LT(g["minX"].get<float>(), -0.5f) << "the weave steers left";
    EXPECT_GT(g["maxX"].get<float>(), 0.5f) << "and right";
    EXPECT_GT(g["padReports"].get<int>(), 0);
    EXPECT_GE(g["enemiesKilled"].get<int>(), 0);
    EXPECT_GT(g["contacts"]["Widget"].get<int>(), 0);
    EXPECT_EQ(g["finishView"], true);
    // The level's own record of the run agrees: won at the track's end, on the result's frame.
    const auto& record = g["record"];
    EXPECT_EQ(record["end"], "path");
    EXPECT_EQ(record["win"], true);
    EXPECT_EQ(record["endFrame"], resultFrame);
    EXPECT_GT(record["items"]["good"].get<int>(), 0);
    std::filesystem::remove_all(dir);
}

} // namespace
