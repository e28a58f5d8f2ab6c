#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/app/RunVitalrun.h"

namespace {

namespace fs = std::filesystem;
using vr::test::RunResult;

// Processes at once: levels are played side by side, within the build's share of the machine.
constexpr size_t kParallel = 3;
// What the closing line of a bot's run tells, for the scripts that read it.
constexpr const char* kReportKeys[] = {"level",  "mapId",  "result",  "multiplier", "coins",  "stars",
                                       "health", "status", "fever",   "kills",      "blocks", "items",
                                       "doors",  "finish", "seconds", "frames",     "errors"};
// A run with no input, or with bad play, ends by the finish, a wall or the boss well before this
// much game time.
constexpr double kNoInputSeconds = 240;

// Level numbers of the committed level scenes (demo and test maps 90-99 left out).
std::vector<int> CommittedLevels() {
    std::vector<int> levels;
    const fs::path dir = vr::test::assetsDir() / "Scene/Battle/场景";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".prefab") continue;
        const std::string stem = entry.path().stem().string();
        int id = 0;
        const auto [end, err] = std::from_chars(stem.data(), stem.data() + stem.size(), id);
        if (err != std::errc() || end != stem.data() + stem.size() || (id >= 90 && id <= 99)) continue;
        levels.push_back(id);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Job {
    std::string name;
    std::vector<std::string> args;
    RunResult result;
    std::string line; // the closing report line as printed
};

// Plays the jobs, kParallel at a time, each in its own process with its own data directory.
void Play(std::vector<Job>& jobs) {
    const char* bin = std::getenv("VITALRUN_BIN");
    ASSERT_TRUE(bin) << "VITALRUN_BIN is not set";
    const fs::path root = fs::temp_directory_path() / ("vitalrun-levels-" + std::to_string(::getpid()));
    fs::remove_all(root);
    struct Running {
        pid_t pid;
        size_t job;
    };
    std::vector<Running> running;
    auto reap = [&] {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        auto it = std::find_if(running.begin(), running.end(), [&](const Running& r) { return r.pid == pid; });
        if (it == running.end()) return;
        Job& job = jobs[it->job];
        const fs::path dir = root / std::to_string(it->job);
        job.result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        job.result.out = Slurp(dir / "out.txt");
        job.result.err = Slurp(dir / "err.txt");
        std::istringstream lines(job.result.out);
        for (std::string l; std::getline(lines, l);)
            if (!l.empty()) job.line = l;
        job.result.report = nlohmann::json::parse(job.line, nullptr, false);
        running.erase(it);
    };
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (running.size() >= kParallel) reap();
        const fs::path dir = root / std::to_string(i);
        fs::create_directories(dir / "data");
        std::vector<std::string> args = jobs[i].args;
        args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::freopen((dir / "out.txt").c_str(), "w", stdout);
            std::freopen((dir / "err.txt").c_str(), "w", stderr);
            std::vector<char*> argv{const_cast<char*>(bin)};
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(bin, argv.data());
            std::_Exit(127);
        }
        running.push_back({pid, i});
    }
    while (!running.empty())
        reap();
    fs::remove_all(root);
}

std::string LastLines(const std::string& text, size_t n = 15) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    std::string out;
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i)
        out += lines[i] + "\n";
    return out;
}

// The bot wins every committed level with no error, and the same seed plays the same run:
// each level is played twice and its closing lines must match byte for byte.
TEST(LevelsPlay, TheBotWinsEveryLevelTheSameWayTwice) {
    const std::vector<int> levels = CommittedLevels();
    if (levels.empty()) GTEST_SKIP() << "no level is committed yet";
    std::vector<Job> jobs;
    for (int level : levels)
        for (int round = 0; round < 2; ++round)
            jobs.push_back({"level " + std::to_string(level),
                            {"--headless", "--level", std::to_string(level), "--autoplay", "--seed", "1"}});
    Play(jobs);
    for (size_t i = 0; i < jobs.size(); i += 2) {
        const Job& job = jobs[i];
        SCOPED_TRACE(job.name);
        const nlohmann::json& r = job.result.report;
        ASSERT_EQ(job.result.exitCode, 0) << LastLines(job.result.err);
        ASSERT_TRUE(r.is_object()) << job.result.out;
        EXPECT_EQ(r.value("result", ""), "win") << job.line << "\n" << LastLines(job.result.err);
        EXPECT_EQ(r.value("errors", -1), 0) << LastLines(job.result.err);
        EXPECT_EQ(r.value("level", 0), levels[i / 2]);
        for (const char* key : kReportKeys)
            EXPECT_TRUE(r.contains(key)) << "no \"" << key << "\" in " << job.line;
        EXPECT_TRUE(r.contains("items") && r["items"].contains("good") && r["items"].contains("bad")) << job.line;
        EXPECT_TRUE(r.contains("finish") && r["finish"].contains("kind") && r["finish"].contains("step")) << job.line;
        EXPECT_EQ(job.line, jobs[i + 1].line) << "a second run of the same seed differs";
    }
}

// Players who must not earn the top reward: each run still ends, won or lost, in bounded game
// time, and ends low: lost, or (never at a boss) won no higher than half the top multiplier.
struct WeakPlayer {
    const char* name;
    const char* flag;
};
constexpr WeakPlayer kWeakPlayers[] = {{"no input", "--autoplay-idle"}, {"bad play", "--autoplay-bad"}};
constexpr int kTopMultiplier = 10;

TEST(LevelsPlay, WithNoInputOrBadPlayEveryRunEndsLow) {
    const std::vector<int> levels = CommittedLevels();
    if (levels.empty()) GTEST_SKIP() << "no level is committed yet";
    std::vector<Job> jobs;
    for (int level : levels)
        for (const WeakPlayer& player : kWeakPlayers)
            jobs.push_back({std::string(player.name) + ", level " + std::to_string(level),
                            {"--headless", "--level", std::to_string(level), player.flag, "--seed", "1"}});
    Play(jobs);
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.name);
        const nlohmann::json& r = job.result.report;
        ASSERT_EQ(job.result.exitCode, 0) << LastLines(job.result.err);
        ASSERT_TRUE(r.is_object()) << job.result.out;
        const std::string result = r.value("result", "");
        EXPECT_TRUE(result == "win" || result == "lose") << job.line;
        EXPECT_LE(r.value("seconds", 1e9), kNoInputSeconds) << job.line;
        EXPECT_EQ(r.value("errors", -1), 0) << LastLines(job.result.err);
        if (result != "win") continue;
        EXPECT_NE(r["finish"].value("kind", ""), "boss") << "beat the boss: " << job.line;
        EXPECT_LE(r.value("multiplier", 0), kTopMultiplier / 2) << job.line;
    }
}

} // namespace
