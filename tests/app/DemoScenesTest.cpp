/*
 * Runs the game in a child process through runVitalrun and judges it by its exit code, stderr and
 * JSON report. One parameterised test walks a table of demo scenes; the plain tests after it cover
 * a counter kept between runs, an unknown scene and a bad flag. Tests that name a scene take their
 * data directory from tempDataDir, so they start without state saved by an earlier test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/RunVitalrun.h"

namespace {

using vr::test::runVitalrun;

// Returns a path that does not exist yet: anything left there is deleted and nothing is created.
// The process id keeps test processes running at once apart, while the same name within one
// process gives the same path, emptied again.
std::string tempDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("vitalrun-data-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

// Every demo scene plays headless to its end, cleanly, and reports what it did.
struct DemoCase {
    const char* scene;
    int frames;
    std::vector<const char*> keys;                           // must appear in the report
    std::vector<std::pair<const char*, nlohmann::json>> equal; // JSON pointer -> value
};

class DemoScenes : public ::testing::TestWithParam<DemoCase> {};

TEST_P(DemoScenes, PlayHeadlessAndReport) {
    const DemoCase& c = GetParam();
    auto r = runVitalrun({"--headless", "--frames", std::to_string(c.frames), "--scene", c.scene, "--data-dir",
                          tempDataDir("demo")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_EQ(r.report["frames"], c.frames);
    EXPECT_EQ(r.report["errors"], 0) << r.err;
    for (const char* key : c.keys) EXPECT_TRUE(r.report.contains(key)) << key << " in " << r.out;
    // A pointer that leads nowhere yields null here, so a missing value fails as a mismatch
    // instead of throwing.
    for (auto& [pointer, value] : c.equal)
        EXPECT_EQ(r.report.value(nlohmann::json::json_pointer(pointer), nlohmann::json()), value) << pointer;
}

INSTANTIATE_TEST_SUITE_P(
    All, DemoScenes,
    ::testing::Values(
        DemoCase{"Demo/Core", 120, {"delayedActions", "invokes", "DemoRuns", "DemoRunsB"}, {{"/routineSteps", 9}}},
        // Six triggers, three sweeps, entered and left from both sides; every box comes to rest.
        DemoCase{"Demo/Physics",
                 600,
                 {"contacts"},
                 {{"/contacts/triggerEnter", 36}, {"/contacts/triggerExit", 36}, {"/physics/boxesResting", 10}}},
        DemoCase{"Demo/Audio", 120, {"audio"}, {{"/audio/missing", 0}, {"/audio/played", 48}}},
        DemoCase{"Demo/Animation", 600, {"animation"}, {{"/animation/pathEnds", 1}, {"/animation/pathProgress", 1.0}}},
        DemoCase{"Demo/UI", 60, {}, {}}, DemoCase{"Demo/Render", 60, {}, {}}));

TEST(Executable, TheRunCounterLastsAcrossRunsInOneDataDir) {
    // Taken once, before the loop: calling tempDataDir for each run would wipe the directory, and
    // the counter could not reach 2.
    const std::string dir = tempDataDir("runs");
    for (int run = 1; run <= 2; ++run) {
        auto r = runVitalrun({"--headless", "--frames", "5", "--scene", "Demo/Core", "--data-dir", dir});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.report["DemoRuns"], run) << r.out;
    }
}

TEST(Executable, MissingSceneFailsWithReport) {
    auto r = runVitalrun({"--headless", "--frames", "5", "--scene", "Demo/NoSuchScene", "--data-dir",
                          tempDataDir("missing")});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_TRUE(r.report.contains("error"));
}

TEST(Executable, BadFlagIsAUsageError) {
    auto r = runVitalrun({"--frames", "many"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("usage"), std::string::npos);
}

} // namespace
