#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/RunVitalrun.h"

namespace {

using vr::test::runVitalrun;

// The battle demo builds map 90's scene from its template and plays a whole battle: the
// player beats three waves of pooled enemies, each of its hits shows one number, and the
// battle's end is noticed on the next tenth frame, once.
TEST(BattleDemo, PlaysAWholeBattleHeadless) {
    const auto dir = std::filesystem::temp_directory_path() / ("vitalrun-battle-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto r = runVitalrun(
        {"--headless", "--frames", "900", "--scene", "Demo/Battle", "--seed", "1", "--data-dir", dir.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_EQ(r.report["errors"], 0) << r.err;
    const auto& b = r.report["battle"];
    ASSERT_TRUE(b.is_object()) << r.out;
    EXPECT_EQ(b["state"], 2);
    EXPECT_EQ(b["mapId"], 90);
    EXPECT_EQ(b["mapLoaded"], true);
    EXPECT_EQ(b["mapMatchesScene"], true);
    EXPECT_EQ(b["area"], nlohmann::json({-5.0, 5.0, -5.0, 7.0}));
    EXPECT_EQ(b["result"], "win");
    EXPECT_EQ(b["finishCalls"], 1);
    const long long decided = b["decidedFrame"], finished = b["finishFrame"];
    EXPECT_GT(decided, 0);
    EXPECT_EQ(finished % 10, 0);
    EXPECT_GE(finished, decided);
    EXPECT_LE(finished - decided, 9);
    EXPECT_EQ(b["kills"], 9);
    EXPECT_EQ(b["pool"]["created"], 3);
    EXPECT_GT(b["pool"]["reused"].get<int>(), 0);
    EXPECT_EQ(b["fsm"]["enter"]["5"], 9) << "every beaten enemy died once";
    EXPECT_GT(b["fsm"]["enter"]["3"].get<int>(), 0);
    EXPECT_GT(b["fsm"]["enter"]["4"].get<int>(), 0);
    EXPECT_GT(b["buffs"]["added"].get<int>(), 0);
    EXPECT_EQ(b["buffs"]["added"], b["buffs"]["expired"]);
    EXPECT_EQ(b["hits"]["byPlayer"], b["damageNumbers"]) << "numbers for the player's hits only";
    EXPECT_GT(b["hits"]["byEnemy"].get<int>(), 0);
    EXPECT_EQ(b["outsideArea"], 0);
    std::filesystem::remove_all(dir);
}

} // namespace
