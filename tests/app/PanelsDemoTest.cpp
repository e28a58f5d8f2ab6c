#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "tests/app/RunVitalrun.h"

namespace {

// The panels demo opens its notice, tip, bubble, spinner and guide and plays on cleanly past
// the tip's end and well into the spinner's life.
TEST(PanelsDemo, PlaysHeadlessWithoutErrors) {
    const auto dir = std::filesystem::temp_directory_path() / ("vitalrun-panels-" + std::to_string(::getpid()));
    auto r = vr::test::runVitalrun({"--headless", "--frames", "300", "--scene", "Demo/Panels", "--data-dir", dir.string()});
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_EQ(r.report["errors"], 0) << r.err;
    EXPECT_EQ(r.report.value(nlohmann::json::json_pointer("/panels/notices"), 0), 1) << r.out;
}

} // namespace
