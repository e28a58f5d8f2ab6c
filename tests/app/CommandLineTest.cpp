#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

std::optional<CommandLine> parse(std::vector<std::string> args, std::string& error) {
    std::vector<char*> argv{const_cast<char*>("vitalrun")};
    for (auto& a : args) argv.push_back(a.data());
    return CommandLine::parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLine, ReadsEveryFlag) {
    std::string error;
    auto cl = parse({"--headless", "--frames", "120", "--scene", "Demo/Core", "--level", "3", "--autoplay", "--seed",
                     "42", "--data-dir", "/tmp/x"},
                    error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 120);
    EXPECT_EQ(cl->scene, "Demo/Core");
    EXPECT_EQ(cl->level, 3);
    EXPECT_TRUE(cl->autoplay);
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    cl = parse({"--scene", "Demo/UI", "--screenshot", "out.png"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->screenshot, "out.png");
    cl = parse({"--ad-outcome", "silent", "--window", "720x1560"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->adOutcome, "silent");
    EXPECT_EQ(cl->windowWidth, 720);
    EXPECT_EQ(cl->windowHeight, 1560);
}

TEST(CommandLine, RejectsBadInput) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--level", "0"}, {"--seed", "x"}, {"--bogus"},
        {"--headless", "--screenshot", "out.png"}, // no window, so no frame to write
        {"--ad-outcome", "maybe"}, {"--window", "720"}, {"--window", "0x960"}, {"--window", "axb"},
    };
    for (auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

} // namespace
