/*
 * Holds the process-wide CA bundle path behind one mutex; a path that was set, even an empty one,
 * wins over the environment variable, which is otherwise read on each call.
 */
#include "game/net/HttpSettings.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace {
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
std::optional<std::string>& Bundle() {
    static std::optional<std::string> bundle;
    return bundle;
}
} // namespace

void HttpSettings::SetCaBundle(std::string path) {
    std::lock_guard lock(Lock());
    Bundle() = std::move(path);
}

std::string HttpSettings::CaBundle() {
    std::lock_guard lock(Lock());
    if (Bundle()) return *Bundle();
    const char* env = std::getenv("VITALRUN_CA_BUNDLE");
    return env ? env : "";
}
