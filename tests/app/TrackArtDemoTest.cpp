#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/app/RunVitalrun.h"

namespace {

// Every look on the track is in the show, each loads without an error and draws something;
// the effects replaying for the camera leave no error either.
TEST(TrackArtDemo, ShowsEveryTrackTemplateAndEveryEffectCleanly) {
    auto r = vr::test::runVitalrun({"--headless", "--frames", "300", "--scene", "Demo/TrackArt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_EQ(r.report["errors"], 0) << r.err;
    const auto& art = r.report["trackArt"];
    EXPECT_EQ(art["missing"], nlohmann::json::array()) << r.err;
    const auto shown = art["shown"].get<std::vector<std::string>>();
    EXPECT_EQ(r.report["templates"], shown.size());

    std::vector<std::string> expected;
    const auto root = vr::test::assetsDir() / "Scene/Battle";
    for (const auto& e : std::filesystem::directory_iterator(root / "Art"))
        if (e.path().extension() == ".prefab" && e.path().stem() != "Track") // the track paves the show
            expected.push_back("Scene/Battle/Art/" + e.path().stem().string());
    for (const char* fx :
         {"Sparkles", "Smoke", "Confetti", "CrateBurst", "CoinBurst", "FeverSparkles", "SpringRing", "DoorWhoosh",
          "Splash"})
        expected.push_back(std::string("Scene/Battle/Effects/") + fx);
    for (const std::string& path : expected)
        EXPECT_NE(std::find(shown.begin(), shown.end(), path), shown.end()) << path << " is not in the show";
}

// The views further down the track are the same show from another place.
TEST(TrackArtDemo, FartherViewsLoadTheSameShow) {
    for (const char* view : {"Demo/TrackArtEffects", "Demo/TrackArtDoors", "Demo/TrackArtObstacles",
                             "Demo/TrackArtFinish", "Demo/TrackArtStairway"}) {
        auto r = vr::test::runVitalrun({"--headless", "--frames", "30", "--scene", view});
        ASSERT_EQ(r.exitCode, 0) << view << r.err;
        EXPECT_EQ(r.report["errors"], 0) << view << r.err;
        EXPECT_EQ(r.report["trackArt"]["missing"], nlohmann::json::array()) << view;
        EXPECT_GT(r.report["templates"].get<int>(), 30) << view;
    }
}

} // namespace
