#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/app/RunVitalrun.h"

namespace {

// Every track object and finish piece, each alone with no level around it, loads, draws and
// runs 300 frames without an error.
TEST(RunnerWorldDemo, EveryTrackObjectAndFinishPieceStandsAloneCleanly) {
    auto r = vr::test::runVitalrun({"--headless", "--frames", "300", "--scene", "Demo/RunnerWorld"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_EQ(r.report["errors"], 0) << r.err;
    const auto& shownJson = r.report["trackArt"];
    EXPECT_EQ(shownJson["missing"], nlohmann::json::array()) << r.err;
    const auto shown = shownJson["shown"].get<std::vector<std::string>>();
    EXPECT_EQ(r.report["templates"], shown.size());

    const char* pieces[] = {"Widget/DoorPlus",  "Widget/DoorMinus",   "Widget/DoorPair", "Widget/Wall",
                            "Widget/JumpPad",   "Widget/SpringPlate", "Widget/TripBar",  "Widget/FinishLine",
                            "Widget/Pit",       "Widget/Puddle",      "Widget/Fence",    "Finish/Stairway",
                            "Finish/Treadmill", "Finish/Bottle",      "Finish/Barbell",  "Finish/TestingArea",
                            "Finish/EndDoor"};
    for (const char* piece : pieces) {
        const std::string path = std::string("Scene/Battle/") + piece;
        EXPECT_TRUE(std::filesystem::exists(vr::test::assetsDir() / (path + ".prefab"))) << path;
        EXPECT_NE(std::find(shown.begin(), shown.end(), path), shown.end()) << path << " is not in the show";
    }
}

} // namespace

namespace {

// The views further down the track are the same show from another place.
TEST(RunnerWorldDemo, FartherViewsLoadTheSameShow) {
    for (const char* view : {"Demo/RunnerWorldObstacles", "Demo/RunnerWorldFinish"}) {
        auto r = vr::test::runVitalrun({"--headless", "--frames", "30", "--scene", view});
        ASSERT_EQ(r.exitCode, 0) << view << r.err;
        EXPECT_EQ(r.report["errors"], 0) << view << r.err;
        EXPECT_EQ(r.report["templates"], 17) << view;
    }
}

} // namespace
