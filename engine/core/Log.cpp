/*
 * Sends each message to stderr and then to the registered sinks, all sharing one lazily created
 * state. A mutex keeps lines and the sink list consistent across threads, while the verbose flag
 * and error count are atomics that need no lock. Info is hidden from stderr unless verbose, but
 * sinks receive it regardless.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace vr {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    std::atomic<bool> verbose{false};
    std::atomic<int> errors{0};
};

// A local static is built on first use, so logging works even during the start-up of other
// statics.
LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    if (level == LogLevel::Error) s.errors.fetch_add(1, std::memory_order_relaxed);
    std::string line(text);
    // A sink that logs (a log file that cannot be written, say) reaches stderr only, instead
    // of locking itself out.
    static thread_local bool inSink = false;
    // A nested call on this thread already holds the mutex, and locking it again would deadlock.
    // The flag is per thread, so other threads still wait their turn.
    std::unique_lock lock(s.mutex, std::defer_lock);
    if (!inSink) lock.lock();
    if (level != LogLevel::Info || s.verbose.load(std::memory_order_relaxed))
        std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
    if (inSink) return;
    // Clears the flag even when a sink throws; otherwise this thread's later messages would never
    // reach the sinks.
    struct SinkScope {
        SinkScope() { inSink = true; }
        ~SinkScope() { inSink = false; }
    } scope;
    // Sinks run with the mutex held, so a sink must not call addSink or removeSink.
    for (auto& [id, sink] : s.sinks) sink(level, line);
}

void Log::setVerbose(bool verbose) { state().verbose = verbose; }

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::removeSink(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& entry) { return entry.first == id; });
}

int Log::errorCount() { return state().errors.load(); }

} // namespace vr
