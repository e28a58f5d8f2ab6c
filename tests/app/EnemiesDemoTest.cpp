#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/app/RunVitalrun.h"

namespace {

// Every enemy, boss and crate template stands in the show, alone and with no level around it,
// and loads, animates and draws without an error.
TEST(EnemiesDemo, ShowsEveryEnemyAndCrateTemplateCleanly) {
    auto r = vr::test::runVitalrun({"--headless", "--frames", "120", "--scene", "Demo/Enemies"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_EQ(r.report["errors"], 0) << r.err;
    EXPECT_EQ(r.report["trackArt"]["missing"], nlohmann::json::array()) << r.err;
    const auto shown = r.report["trackArt"]["shown"].get<std::vector<std::string>>();
    EXPECT_EQ(r.report["templates"], shown.size());
    for (const auto& e : std::filesystem::directory_iterator(vr::test::assetsDir() / "Scene/Battle/Enemy")) {
        if (e.path().extension() != ".prefab") continue;
        const std::string path = "Scene/Battle/Enemy/" + e.path().stem().string();
        EXPECT_NE(std::find(shown.begin(), shown.end(), path), shown.end()) << path << " is not in the show";
    }
}

// The show's ending: every enemy and the boss beaten and every crate burst where they stand,
// with no level around them, cleanly; the bodies and pieces go after their 3 s.
TEST(EnemiesDemo, BeatingAndBurstingThemAloneIsClean) {
    auto r = vr::test::runVitalrun({"--headless", "--frames", "300", "--scene", "Demo/EnemiesBurst"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_EQ(r.report["errors"], 0) << r.err;
    EXPECT_EQ(r.report["enemiesBurst"]["beaten"], 4);
    EXPECT_EQ(r.report["enemiesBurst"]["burst"], 2);
}

} // namespace
