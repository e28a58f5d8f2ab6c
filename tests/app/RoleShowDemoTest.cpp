/*
 * Plays the role preview scene headless for 600 frames in a child process and checks the values
 * its report gives under roleShow.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/RunVitalrun.h"

namespace {

// The preview screen's script: five skins, a 90-pixel drag, a tap and a release.
TEST(RoleShowDemo, ScriptedSkinsDragTapAndReleaseReportCleanly) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("vitalrun-roleshow-" + std::to_string(::getpid()));
    auto r = vr::test::runVitalrun({"--headless", "--frames", "600", "--scene", "Demo/RoleShow", "--data-dir", dataDir.string()});
    // Removed before the first ASSERT, which returns from the test on failure and would leave the
    // directory behind; the checks below need only what r holds.
    std::filesystem::remove_all(dataDir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_EQ(r.report["errors"], 0) << r.err;
    const auto& show = r.report["roleShow"];
    EXPECT_EQ(show["textureSize"], nlohmann::json::array({540, 960})) << "the set with a background takes the screen's size";
    EXPECT_EQ(show["rawImageShowsSet"], true);
    EXPECT_EQ(show["skinChanges"], 5);
    EXPECT_EQ(show["yaw"], 270);
    EXPECT_EQ(show["tapAction"], "HeavyAttack");
    EXPECT_EQ(show["onEndCalls"], 1);
}

} // namespace
