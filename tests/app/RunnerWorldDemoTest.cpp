/*
 * Starts the vitalrun executable headless on the runner world scenes and checks the report it
 * prints as its last line of output. The first test pins the exact set of templates in the main
 * scene and looks for the prefab file of each; the second opens three further scenes briefly and
 * compares just the template count. The two tests are tied together by that count: the list below
 * has 39 names, and the second test expects the number 39.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/app/RunVitalrun.h"

namespace {

// Every template a level places, each alone with no level around it, loads, draws, carries
// its game logic and runs 300 frames without an error.
TEST(RunnerWorldDemo, EveryTrackObjectAndFinishPieceStandsAloneCleanly) {
    auto r = vr::test::runVitalrun({"--headless", "--frames", "300", "--scene", "Demo/RunnerWorld"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_EQ(r.report["errors"], 0) << r.err;
    const auto& shownJson = r.report["trackArt"];
    EXPECT_EQ(shownJson["missing"], nlohmann::json::array()) << r.err;
    EXPECT_EQ(r.report["runnerWorld"]["withoutLogic"], nlohmann::json::array());
    const auto shown = shownJson["shown"].get<std::vector<std::string>>();
    // The report counts the templates and also names them; the two must agree.
    EXPECT_EQ(r.report["templates"], shown.size());

    // Paths relative to Scene/Battle, without the .prefab ending. A template added to the scene
    // needs a line here and a higher number in the test below.
    const char* pieces[] = {
        "Widget/Apple",       "Widget/Broccoli", "Widget/Water",    "Widget/Dumbbell",  "Widget/HealItem",
        "Widget/Burger",      "Widget/Donut",    "Widget/Soda",     "Widget/Fries",     "Widget/FeverItem",
        "Widget/DoorPlus",    "Widget/DoorMinus", "Widget/DoorPair", "Widget/Wall",     "Widget/JumpPad",
        "Widget/SpringPlate", "Widget/TripBar",  "Widget/FinishLine", "Widget/Pit",     "Widget/Puddle",
        "Widget/Fence",       "Finish/Stairway", "Finish/Treadmill", "Finish/Bottle",   "Finish/Barbell",
        "Finish/TestingArea", "Finish/EndDoor",  "Finish/FinishStep", "Finish/HammerTower",
        "Finish/StairwayTreadmill", "Finish/StairwayBottle", "Finish/StairwayBarbell", "Finish/StairwayPlain",
        "Enemy/Enemy", "Enemy/EnemyWalker", "Enemy/EnemyHeavy", "Enemy/Boss", "Enemy/Block", "Enemy/BlockMoving"};
    // Equal sizes close the check in the other direction: the 39 names here are distinct, so if
    // each is found below, the show holds no further template and none twice.
    EXPECT_EQ(shown.size(), std::size(pieces));
    for (const char* piece : pieces) {
        const std::string path = std::string("Scene/Battle/") + piece;
        EXPECT_TRUE(std::filesystem::exists(vr::test::assetsDir() / (path + ".prefab"))) << path;
        EXPECT_NE(std::find(shown.begin(), shown.end(), path), shown.end()) << path << " is not in the show";
    }
}

// The views further down the track are the same show from another place.
TEST(RunnerWorldDemo, FartherViewsLoadTheSameShow) {
    for (const char* view : {"Demo/RunnerWorldObstacles", "Demo/RunnerWorldFinish", "Demo/RunnerWorldStairway"}) {
        auto r = vr::test::runVitalrun({"--headless", "--frames", "30", "--scene", view});
        ASSERT_EQ(r.exitCode, 0) << view << r.err;
        EXPECT_EQ(r.report["errors"], 0) << view << r.err;
        EXPECT_EQ(r.report["templates"], 39) << view;
    }
}

} // namespace
