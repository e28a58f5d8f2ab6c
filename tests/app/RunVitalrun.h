#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vr::test {

// A data folder of the test's own ("vitalrun-<name>-<pid>" in the temp folder), fresh when made
// and gone when the test ends.
class DataDir {
public:
    explicit DataDir(const std::string& name);
    ~DataDir();
    DataDir(const DataDir&) = delete;
    operator std::string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    nlohmann::json report; // the last stdout line, parsed (null when it is not JSON)
};

// Runs the vitalrun executable (path from $VITALRUN_BIN) with `args`.
RunResult runVitalrun(const std::vector<std::string>& args);
// The resource tree the tests run on ($VITALRUN_ASSETS, else ./assets).
std::filesystem::path assetsDir();
// The same for the executable at `bin` (an installed copy).
RunResult runVitalrunAt(const std::string& bin, const std::vector<std::string>& args);

} // namespace vr::test
