/*
 * The fixture points the process-wide asset root at a temp project, because the helper derives its
 * Screenshots folder from that root. Tests then place files or links in the folder and check which
 * numbered name comes back. An empty string means no name could be given, and Capture must then
 * stop before it reaches the renderer. The destructor restores the earlier root for tests that run
 * later in the same process.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "game/util/ScreenshotHelper.h"
#include "tests/support/LogCapture.h"

namespace {

class ScreenshotHelperTest : public ::testing::Test {
protected:
    ScreenshotHelperTest() {
        // Removes what an interrupted run may have left, since the folder name is the same every
        // time.
        std::filesystem::remove_all(project);
        std::filesystem::create_directories(project / "assets");
        // Must be read before setRoot replaces it, or the destructor could not put it back.
        previousRoot = vr::AssetDatabase::instance().root();
        vr::AssetDatabase::instance().setRoot(project / "assets");
    }
    ~ScreenshotHelperTest() override {
        vr::AssetDatabase::instance().setRoot(previousRoot);
        std::filesystem::remove_all(project);
    }
    // Makes an empty file with the given number. The Screenshots folder must exist already, as a
    // failed open goes unnoticed here.
    void touch(int n) { std::ofstream(project / "Screenshots" / ("screenshot_" + std::to_string(n) + ".png")); }

    std::filesystem::path project = std::filesystem::temp_directory_path() / "vr_screenshot_helper";
    std::filesystem::path previousRoot;
};

TEST_F(ScreenshotHelperTest, BaseNameSitsBesideTheResourceTree) {
    EXPECT_EQ(ScreenshotHelper::screenshot_file(), (project / "Screenshots" / "screenshot").string());
    // The trailing slash matters: parent_path() of "/games/vr/assets/" is "/games/vr/assets",
    // which would put Screenshots inside the assets.
    EXPECT_EQ(ScreenshotHelper::BaseFor("/games/vr/assets/"), std::filesystem::path("/games/vr/Screenshots/screenshot"));
    // The root folder's own name plays no part; just its parent does.
    EXPECT_EQ(ScreenshotHelper::BaseFor("/games/vr/res"), std::filesystem::path("/games/vr/Screenshots/screenshot"));
}

TEST_F(ScreenshotHelperTest, NextNameIsTheFirstFreeNumber) {
    const auto name = [&](int n) { return (project / "Screenshots" / ("screenshot_" + std::to_string(n) + ".png")).string(); };
    // Asking for a name does not take it: the folder is created, but the file is left to the
    // caller. The touch calls below rely on that folder.
    EXPECT_EQ(ScreenshotHelper::GetSaveScreenshotFilePath(), name(1)); // and the folder exists now
    EXPECT_TRUE(std::filesystem::is_directory(project / "Screenshots"));
    touch(1);
    touch(2);
    EXPECT_EQ(ScreenshotHelper::GetSaveScreenshotFilePath(), name(3));
    // Frees number 1 while 2 is still taken. The search starts from 1 each time, so the gap is
    // filled before 3 is used.
    std::filesystem::remove(name(1));
    EXPECT_EQ(ScreenshotHelper::GetSaveScreenshotFilePath(), name(1));
}

TEST_F(ScreenshotHelperTest, ADanglingLinkIsNotAFreeName) {
    std::filesystem::create_directories(project / "Screenshots");
    // Writing there would create the link's target somewhere else.
    std::filesystem::create_symlink(project / "elsewhere.png", project / "Screenshots" / "screenshot_1.png");
    // exists() follows links and reports a dangling one as missing, so the helper has to look at
    // the link itself to skip number 1.
    EXPECT_EQ(ScreenshotHelper::GetSaveScreenshotFilePath(), (project / "Screenshots" / "screenshot_2.png").string());
}

TEST_F(ScreenshotHelperTest, GivesUpWithAnErrorWhenEveryNumberIsTaken) {
    std::filesystem::create_directories(project / "Screenshots");
    for (int n = 1; n <= 3; ++n) touch(n);
    const vr::test::LogCapture log;
    // The second argument is the last number tried. With 1 to 3 taken, a limit of 3 fails, and a
    // limit of 4 finds screenshot_4.
    EXPECT_EQ(ScreenshotHelper::FirstFreeName(project / "Screenshots" / "screenshot", 3), "");
    EXPECT_TRUE(log.contains("3 screenshots"));
    EXPECT_EQ(ScreenshotHelper::FirstFreeName(project / "Screenshots" / "screenshot", 4),
              (project / "Screenshots" / "screenshot_4.png").string());
}

TEST_F(ScreenshotHelperTest, AFolderThatCannotBeReadGivesNoNameAndNoCapture) {
    // A link to itself: every look inside fails, so no name can be known to be free.
    std::filesystem::create_directory_symlink(project / "Screenshots", project / "Screenshots");
    vr::Engine engine;
    const vr::test::LogCapture log;
    // A failed look is not the same as a free name, so the search ends with an empty result.
    EXPECT_EQ(ScreenshotHelper::GetSaveScreenshotFilePath(), "");
    EXPECT_TRUE(log.contains("cannot look at"));
    ScreenshotHelper::Capture();
    EXPECT_FALSE(log.contains("skipped")); // nothing was asked of the renderer
}

TEST_F(ScreenshotHelperTest, HeadlessCaptureSaysOnceThatThereIsNoWindow) {
    vr::Engine engine;
    vr::test::LogCapture log;
    ScreenshotHelper::Capture();
    ScreenshotHelper::Capture();
    // Two calls, one error: the missing window is not reported again by the second call.
    EXPECT_EQ(log.errors().size(), 1u);
}

} // namespace
