/*
 * Picks the directory for the game's files: one set explicitly wins, otherwise it is worked out
 * from the environment at each call. The chosen path is shared between threads, so both accessors
 * hold its mutex.
 */
#include "engine/platform/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace vr {
namespace fs = std::filesystem;

namespace {
struct Chosen {
    std::mutex mutex;
    fs::path dir;
};
// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
Chosen& chosen() {
    static Chosen c;
    return c;
}

// HOME may be unset under some service managers; the password database still knows.
const char* homeFromPasswd() {
    const passwd* pw = getpwuid(getuid());
    return pw ? pw->pw_dir : nullptr;
}
} // namespace

void DataPaths::setDataDir(fs::path dir) {
    std::lock_guard lock(chosen().mutex);
    chosen().dir = std::move(dir);
}

fs::path DataPaths::dataDir() {
    {
        std::lock_guard lock(chosen().mutex);
        if (!chosen().dir.empty()) return chosen().dir;
    }
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset and falls through to the password database.
    return defaultDataDir(std::getenv("XDG_DATA_HOME"), home && *home ? home : homeFromPasswd());
}

fs::path DataPaths::defaultDataDir(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "vitalrun";
    if (home && *home) return fs::path(home) / ".local/share/vitalrun";
    return fs::current_path() / "vitalrun-data";
}

} // namespace vr
