// An evening of levels in one process keeps only the map in play in memory: each new map lets
// the last one's scene go, so memory stays flat however many levels are played.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/app/RunVitalrun.h"

namespace {

using nlohmann::json;

TEST(Evening, OnlyTheMapInPlayStaysCachedFromLevelToLevel) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vitalrun-evening-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // From the last distinct maps on into the repeats, which draw maps played before.
    const auto r = vr::test::runVitalrun({"--headless", "--level", "13", "--autoplay", "--seed", "1", "--frames",
                                          "20000", "--data-dir", dir.string()});
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json& report = r.report;
    EXPECT_GE(report["levelsLoaded"].get<int>(), 4) << r.out;
    EXPECT_EQ(report["scenesCached"], json::array({report["mapId"]})) << r.out;
    EXPECT_EQ(report["errors"], 0) << r.err;
}

} // namespace
