#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "tests/app/RunVitalrun.h"

namespace {

// The battle HUD demo opens the level display in its home state, starts the battle, shows its
// toast and keeps popping numbers, headless and without errors; a shorter run is still home.
TEST(BattleHudDemo, GoesFromHomeToBattleWithNumbersAndAToast) {
    struct Case {
        const char* frames;
        const char* hud;
        bool numbers;
    };
    for (const Case c : {Case{"90", "home", false}, Case{"420", "battle", true}}) {
        const auto dir = std::filesystem::temp_directory_path() / ("vitalrun-hud-" + std::to_string(::getpid()));
        auto r = vr::test::runVitalrun({"--headless", "--frames", c.frames, "--scene", "Demo/BattleHud", "--data-dir",
                                        dir.string()});
        std::filesystem::remove_all(dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.report.is_object()) << r.out;
        EXPECT_EQ(r.report["errors"], 0) << r.err;
        const auto& hud = r.report["battleHud"];
        EXPECT_EQ(hud["hud"], c.hud) << r.out;
        EXPECT_EQ(hud["numbers"].get<int>() > 0, c.numbers) << r.out;
        EXPECT_EQ(hud["toasts"], c.numbers ? 1 : 0) << r.out;
    }
}

} // namespace
