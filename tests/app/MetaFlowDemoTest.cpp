#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/app/RunVitalrun.h"

namespace {

// The meta screens as the game opens them: the day's bonus paid once, a skin bought and worn
// with coins and skin saved together, the rank strip counting the stars on the result; a
// second start on the same date pays no bonus again and keeps the skin.
TEST(MetaFlowDemoTest, BonusSkinAndRankReachTheProfileOnce) {
    const auto dir = std::filesystem::temp_directory_path() / ("vr_meta_flow_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto run = [&] {
        return vr::test::runVitalrun({"--headless", "--scene", "Demo/MetaFlow", "--frames", "400", "--data-dir", dir.string()});
    };
    const auto first = run();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.report["errors"], 0) << first.err;
    const auto& flow = first.report["metaFlow"];
    EXPECT_EQ(flow["bonusDays"], 1);
    EXPECT_EQ(flow["skin"], 2);
    EXPECT_EQ(flow["coins"], 400 + 50 - 250);
    EXPECT_EQ(flow["rankPoints"], 8);

    const auto second = run();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto& again = second.report["metaFlow"];
    EXPECT_EQ(again["bonusDays"], 1); // the same date: nothing more to collect
    EXPECT_EQ(again["skin"], 2);
    EXPECT_EQ(again["coins"], 400); // the demo sets its coins; the skin is owned, so nothing is paid
    std::filesystem::remove_all(dir);
}

} // namespace
