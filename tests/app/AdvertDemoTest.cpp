/*
 * Runs the advert demo headless in the real executable with a forced advert outcome and checks the
 * counters in its JSON report. The first test covers outcomes that end an advert; the second
 * covers a network with nothing to show and one that does not answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/app/RunVitalrun.h"

namespace {

// 20 s of the advert demo: a 5 s video and a 3 s interstitial with half a second between.
vr::test::RunResult RunDemo(const std::string& outcome) {
    return vr::test::runVitalrun(
        {"--headless", "--scene", "Demo/Advert", "--frames", "1200", "--seed", "5", "--ad-outcome", outcome});
}

TEST(AdvertDemoTest, EachOutcomeEndsTheDemoAdvertsAsItSaysAndASeedReplays) {
    struct Row {
        const char* outcome;
        int rewards, skips, failures, interstitials;
    };
    // The outcome moves the two video endings between the first three columns, while the
    // interstitial count stays at 2.
    const Row rows[] = {
        {"reward", 2, 0, 0, 2},
        {"skip", 0, 2, 0, 2},
        {"fail", 0, 0, 2, 2},
    };
    for (const Row& row : rows) {
        const auto run = RunDemo(row.outcome);
        // Stops the whole test on a failed run, before its report is read.
        ASSERT_EQ(run.exitCode, 0) << row.outcome << "\n" << run.err;
        const auto& demo = run.report["advertDemo"];
        EXPECT_EQ(demo["rewards"], row.rewards) << row.outcome;
        EXPECT_EQ(demo["skips"], row.skips) << row.outcome;
        EXPECT_EQ(demo["failures"], row.failures) << row.outcome;
        EXPECT_EQ(demo["interstitials"], row.interstitials) << row.outcome;
        EXPECT_EQ(run.report["ads"]["video"]["open"], 1) << row.outcome;
        EXPECT_EQ(run.report["errors"], 0) << row.outcome << "\n" << run.err;
        // Runs the demo a second time with the same seed and compares the entire reports, so a
        // difference in any reported value fails.
        EXPECT_EQ(RunDemo(row.outcome).report, run.report) << row.outcome << ": a seed replays";
    }
}

TEST(AdvertDemoTest, WithNothingToShowEveryAdvertFailsAtOnceAndASilentNetworkEndsNothing) {
    const auto nofill = RunDemo("nofill");
    EXPECT_EQ(nofill.report["advertDemo"]["rewards"], 0);
    // A lower bound well under the roughly 20 failures that one a second gives, so start-up time
    // does not matter.
    EXPECT_GT(nofill.report["advertDemo"]["failures"], 10) << "one every second";
    EXPECT_EQ(nofill.report["ads"]["video"]["open"], 0) << "no advert showed";
    EXPECT_EQ(nofill.report["errors"], 0) << nofill.err;

    const auto silent = RunDemo("silent");
    // The report is const, and the JSON library's const operator[] requires the key to exist, so
    // absence is tested with contains.
    EXPECT_FALSE(silent.report.contains("advertDemo")) << "20 s: the card went, the time-out is still ahead";
    EXPECT_EQ(silent.report["ads"]["video"]["requests"], 1);
    EXPECT_EQ(silent.report["ads"]["video"]["open"], 1);
    EXPECT_EQ(silent.report["errors"], 0) << silent.err;
}

} // namespace
