#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "tests/app/RunVitalrun.h"

namespace {

// The panels demo opens its notice, tip, bubble, spinner and guide and plays on cleanly past
// the tip's end and well into the spinner's life; its loading screen covers, loads and uncovers
// again and again.
TEST(PanelsDemo, PlaysHeadlessWithoutErrors) {
    const std::pair<const char*, const char*> cases[] = {{"Demo/Panels", "/panels/notices"},
                                                         {"Demo/PanelsLoading", "/panels/loads"}};
    for (const auto& [scene, counted] : cases) {
        const auto dir = std::filesystem::temp_directory_path() / ("vitalrun-panels-" + std::to_string(::getpid()));
        auto r = vr::test::runVitalrun({"--headless", "--frames", "300", "--scene", scene, "--data-dir", dir.string()});
        std::filesystem::remove_all(dir);
        ASSERT_EQ(r.exitCode, 0) << scene << r.err;
        ASSERT_TRUE(r.report.is_object()) << r.out;
        EXPECT_EQ(r.report["errors"], 0) << scene << r.err;
        EXPECT_GE(r.report.value(nlohmann::json::json_pointer(counted), 0), 1) << r.out;
    }
}

} // namespace
