/*
 * Checks how the data directory is chosen, first from strings passed in directly, then through the
 * process-wide setting and the real environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/DataPaths.h"

using namespace vr;

namespace {

TEST(DataPathsTest, DefaultFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/vitalrun"},
        {"", "/home/ann", "/home/ann/.local/share/vitalrun"},
        {nullptr, "/home/ann", "/home/ann/.local/share/vitalrun"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/vitalrun"}, // relative XDG values are ignored
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataPaths::defaultDataDir(c.xdg, c.home), std::filesystem::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)");
}

TEST(DataPathsTest, CommandLineDirWinsUntilCleared) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string restore = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/env/data", 1);

    DataPaths::setDataDir("/given/dir");
    EXPECT_EQ(DataPaths::dataDir(), std::filesystem::path("/given/dir"));
    EXPECT_EQ(DataPaths::prefsFile(), std::filesystem::path("/given/dir/prefs.sqlite3"));
    // An empty path drops the given directory, so the environment decides again, with vitalrun
    // appended; a given directory is used as it stands.
    DataPaths::setDataDir({});
    EXPECT_EQ(DataPaths::dataDir(), std::filesystem::path("/env/data/vitalrun"));

    // The pointer still tells unset from empty, which the copied string cannot.
    if (saved) ::setenv("XDG_DATA_HOME", restore.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

} // namespace
