#pragma once
#include <filesystem>

namespace vr {

// Where the game keeps what it writes (preference store, logs, analytics): the --data-dir
// given on the command line, else $XDG_DATA_HOME/vitalrun, else ~/.local/share/vitalrun.
class DataPaths {
public:
    // Called with --data-dir before anything opens a file there; empty restores the default.
    static void setDataDir(std::filesystem::path dir);
    static std::filesystem::path dataDir();
    // The default for these environment values (null or empty when unset). A relative
    // XDG_DATA_HOME is ignored, as the XDG rules say.
    static std::filesystem::path defaultDataDir(const char* xdgDataHome, const char* home);
    static std::filesystem::path prefsFile() { return dataDir() / "prefs.sqlite3"; }
};

} // namespace vr
