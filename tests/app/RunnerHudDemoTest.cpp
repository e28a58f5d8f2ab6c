#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/app/RunVitalrun.h"

namespace {

// The runner HUD demo opens the demo track in the runner's level display: at home first, then
// running with toasts for what the player picks up; the level's figures and both analytics
// lines (started here, since the demo track has no end in this time) come with it.
TEST(RunnerHudDemo, GoesFromHomeToARunWithToastsAndReportsTheLevel) {
    struct Case {
        const char* frames;
        const char* view;
    };
    for (const Case c : {Case{"60", "home"}, Case{"900", "battle"}}) {
        const auto dir = std::filesystem::temp_directory_path() / ("vitalrun-runnerhud-" + std::to_string(::getpid()));
        auto r = vr::test::runVitalrun(
            {"--headless", "--frames", c.frames, "--scene", "Demo/RunnerHud", "--data-dir", dir.string()});
        std::ifstream analytics(dir / "analytics.jsonl");
        std::string first;
        std::getline(analytics, first);
        std::filesystem::remove_all(dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.report.is_object()) << r.out;
        EXPECT_EQ(r.report["errors"], 0) << r.err;
        const auto& hud = r.report["runnerHud"];
        EXPECT_EQ(hud["view"], c.view) << r.out;
        const bool running = std::string(c.view) == "battle";
        EXPECT_EQ(hud["toasts"]["add"].get<int>() > 0, running) << r.out;
        EXPECT_EQ(first.find("\"gameStarted\"") != std::string::npos, running) << first;
        if (!running) continue;
        EXPECT_EQ(r.report["result"], "none") << r.out;
        EXPECT_GT(r.report["seconds"].get<double>(), 5) << r.out;
        EXPECT_GT(r.report["items"]["good"].get<int>(), 0) << r.out;
        EXPECT_TRUE(r.report["runner"].is_object()) << r.out;
    }
}

} // namespace
