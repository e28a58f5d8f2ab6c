/*
 * Checks the command line at two levels: the parser called directly, and the built executable run
 * as a process. The direct tests cover accepted values, rejected input and the bot modes. One test
 * ties the help text, the parser and the README together, so a flag added to one of them must be
 * added to the others and to the sample table here. The last test compares printed output and exit
 * codes with the same usage text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "tests/app/RunVitalrun.h"

namespace {

// Takes the arguments by value because argv needs writable strings that live through the call. The
// program name goes first, as in a real argv.
std::optional<CommandLine> parse(std::vector<std::string> args, std::string& error) {
    std::vector<char*> argv{const_cast<char*>("vitalrun")};
    // The reference matters: pointers into a loop copy would dangle after each step.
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
    // Each row breaks one rule: a missing value, a non-number, a value below the range, an unknown
    // flag, a bad combination or a malformed size.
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

// The flags named in the README's block about the executable.
std::set<std::string> readmeFlags() {
    std::ifstream in(vr::test::assetsDir() / ".." / "README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const size_t start = readme.find("## The executable");
    // The search starts past the section's own heading. For the last section end is npos, and
    // substr then cuts the huge length to what is left.
    const size_t end = readme.find("\n## ", start + 1);
    std::set<std::string> flags;
    // An empty set makes the comparison in the help test fail, where substr from npos would throw.
    if (start == std::string::npos) return flags;
    // The flag table is the section's first fenced block; prose below it may name other tools' flags.
    std::string section = readme.substr(start, end - start);
    const size_t open = section.find("```");
    // The +3 skips the opening fence, which would otherwise be found again as the closing one.
    // Without a closing fence the whole section is scanned.
    const size_t close = open == std::string::npos ? open : section.find("```", open + 3);
    if (close != std::string::npos) section = section.substr(open, close - open);
    // A flag must follow white space or the start of the text; the second group holds it without
    // that space.
    const std::regex flag("(^|\\s)(--[a-z-]+)");
    for (std::sregex_iterator it(section.begin(), section.end(), flag), last; it != last; ++it) flags.insert((*it)[2]);
    return flags;
}

// What --help promises matches the README, and each flag it lists is one the parser takes.
TEST(CommandLine, HelpExplainsEveryFlagOnItsOwnLine) {
    const std::map<std::string, std::vector<std::string>> sample = {
        {"--headless", {}}, {"--frames", {"3"}}, {"--scene", {"Demo/Core"}}, {"--level", {"2"}},
        {"--autoplay", {}}, {"--autoplay-idle", {}}, {"--autoplay-bad", {}}, {"--seed", {"7"}}, {"--data-dir", {"/tmp/x"}}, {"--screenshot", {"a.png"}},
        {"--ad-outcome", {"skip"}}, {"--window", {"540x960"}}, {"--version", {}}, {"--help", {}},
    };
    const std::string help = CommandLine::usage();
    std::set<std::string> listed;
    std::istringstream lines(help);
    std::string usageLine;
    // The first line is the general usage line, not a flag, so it is read and dropped.
    std::getline(lines, usageLine);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        // Expects two spaces, the flag, an optional one-word placeholder and then a description,
        // so a description wrapped onto a second line fails here.
        ASSERT_TRUE(std::regex_match(line, m, std::regex("  (--[a-z-]+)( [A-Za-z]+)? +\\S.*"))) << line;
        listed.insert(m[1]);
        auto it = sample.find(m[1]);
        ASSERT_NE(it, sample.end()) << m[1] << " has no sample value here";
        std::vector<std::string> args{m[1]};
        args.insert(args.end(), it->second.begin(), it->second.end());
        std::string error;
        EXPECT_TRUE(parse(args, error)) << m[1] << ": " << error;
    }
    // Every listed flag was found in the sample above, so equal sizes mean equal sets: this
    // catches a sample flag that the help leaves out.
    EXPECT_EQ(listed.size(), sample.size());
    EXPECT_EQ(listed, readmeFlags()) << "README's flag table and --help differ";
}

TEST(CommandLine, AnIdleOrABadBotIsABotOfThatMode) {
    std::string error;
    auto idle = parse({"--autoplay-idle"}, error);
    ASSERT_TRUE(idle) << error;
    EXPECT_TRUE(idle->autoplay);
    // The mode flag switches the bot on by itself; --autoplay was not given.
    EXPECT_TRUE(idle->autoplayIdle);
    EXPECT_FALSE(idle->autoplayBad);
    auto bad = parse({"--autoplay-bad"}, error);
    ASSERT_TRUE(bad) << error;
    EXPECT_TRUE(bad->autoplay);
    EXPECT_TRUE(bad->autoplayBad);
    EXPECT_FALSE(bad->autoplayIdle);
    auto good = parse({"--autoplay"}, error);
    EXPECT_FALSE(good->autoplayIdle || good->autoplayBad);
}

TEST(Executable, HelpAndVersionPrintAndExitAtOnce) {
    auto help = vr::test::runVitalrun({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, CommandLine::usage());
    auto bad = vr::test::runVitalrun({"--bogus"});
    EXPECT_EQ(bad.exitCode, 2);
    // Looks for the usage text within the error output, which leaves room for a message about the
    // bad flag.
    EXPECT_NE(bad.err.find(CommandLine::usage()), std::string::npos);

    auto version = vr::test::runVitalrun({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    std::smatch m;
    // The groups are the version, the build digits and an optional suffix word after a dot.
    ASSERT_TRUE(std::regex_match(version.out, m, std::regex(R"(Vital Run (\d+\.\d+\.\d+) \(build (\d+)(\.[A-Za-z]+)?\)\n)")))
        << version.out;
    // The build number resource, less its last digit (the build type, shown as a word).
    std::ifstream in(vr::test::assetsDir() / "buildNumber.txt");
    std::string stored;
    std::getline(in, stored);
    // A stored "buildNumber:1234" must show as build 123. If the file is empty the size wraps
    // round, substr yields an empty string and the comparison fails.
    EXPECT_EQ(stored.substr(0, stored.size() - 1), "buildNumber:" + m[2].str());
}

} // namespace
