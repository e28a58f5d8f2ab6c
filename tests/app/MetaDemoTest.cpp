#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/app/RunVitalrun.h"

namespace {

// The meta demo turns its seven pages and feeds them from the profile: a buy only with enough
// coins, a login day claimed once with its coins, the rank from the profile's stars; what it
// changed is in the profile the next run reads.
TEST(MetaDemoTest, TurnsEveryPageFedFromTheProfileAndKeepsWhatItChanged) {
    const auto dir = std::filesystem::temp_directory_path() / ("vr_meta_demo_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto run = [&] {
        return vr::test::runVitalrun(
            {"--headless", "--scene", "Demo/Meta", "--frames", "900", "--data-dir", dir.string()});
    };
    const auto first = run();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.report["errors"], 0) << first.err;
    const auto& demo = first.report["meta"]["demo"];
    EXPECT_EQ(demo["pages"],
              nlohmann::json({"result", "advert", "list", "settings", "shop", "bonus", "rank", "result"}));
    EXPECT_EQ(demo["bought"], 1);
    EXPECT_EQ(demo["refused"], 1); // the treadmill costs more than the profile has
    EXPECT_EQ(demo["claimed"], 1);
    EXPECT_EQ(demo["coins"], 120 - 40 + 50);
    EXPECT_EQ(demo["stars"], 12);
    EXPECT_EQ(demo["rank"], 3);
    EXPECT_EQ(first.report["ads"]["video"]["open"], 1);

    const auto second = run();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto& again = second.report["meta"]["demo"];
    EXPECT_FALSE(again.contains("claimed")); // today's day was collected already
    EXPECT_EQ(again["coins"], 130 - 40);
    std::filesystem::remove_all(dir);
}

} // namespace
