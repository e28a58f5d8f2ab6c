/*
 * Starts the game binary as a child process, waits for it and hands back its exit code, output and
 * JSON report. The child's stdout and stderr go to files in a temporary directory, read once it
 * has ended; the last non-empty stdout line is taken as the report.
 */
#include "tests/app/RunVitalrun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace vr::test {
namespace {
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

DataDir::DataDir(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / ("vitalrun-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

DataDir::~DataDir() { std::filesystem::remove_all(path_); }

std::filesystem::path assetsDir() {
    const char* assets = std::getenv("VITALRUN_ASSETS");
    // Unset and empty both fall back to a path relative to the working directory.
    return assets && *assets ? assets : "assets";
}

RunResult runVitalrun(const std::vector<std::string>& args) {
    const char* bin = std::getenv("VITALRUN_BIN");
    return bin ? runVitalrunAt(bin, args) : RunResult{};
}

RunResult runVitalrunAt(const std::string& binPath, const std::vector<std::string>& args) {
    RunResult r;
    const char* bin = binPath.c_str();
    // Named by process id alone, so calls within one process share this path and must run one
    // after another.
    const auto dir = std::filesystem::temp_directory_path() / ("vitalrun-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto outPath = dir / "out.txt", errPath = dir / "err.txt";

    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen(outPath.c_str(), "w", stdout);
        std::freopen(errPath.c_str(), "w", stderr);
        std::vector<char*> argv{const_cast<char*>(bin)};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(bin, argv.data());
        // Reached only when execv fails; _Exit keeps the forked child from running the test
        // process's exit handlers.
        std::_Exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by signal 11 gives 128 + 11 = 139.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    std::filesystem::remove_all(dir);
    std::string last;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) last = line;
    r.report = nlohmann::json::parse(last, nullptr, false);
    // Empty or unparsable output ends as null, so a caller's is_object() check fails.
    if (r.report.is_discarded()) r.report = nullptr;
    return r;
}

} // namespace vr::test
