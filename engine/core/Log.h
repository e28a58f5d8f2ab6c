#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace vr {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Errors and warnings always reach stderr; info only when verbose.
// Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    static void setVerbose(bool verbose);
    // Extra receivers (tests, the log-file writer). Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    static int errorCount();
};

} // namespace vr
