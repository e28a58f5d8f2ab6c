/*
 * Construction registers a log sink that stores each line with its level, and destruction removes
 * it. The sink and the readers share one mutex, so lines may arrive from other threads while a
 * test reads.
 */
#include "tests/support/LogCapture.h"

namespace vr::test {

LogCapture::LogCapture() {
    // The sink keeps this object's address, so the object must stay where it is until removeSink.
    sink_ = Log::addSink([this](LogLevel level, const std::string& line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(level, line);
    });
}

LogCapture::~LogCapture() { Log::removeSink(sink_); }

// Returns copies, which stay valid after clear() or further logging.
std::vector<std::string> LogCapture::errors() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& [level, line] : lines_)
        if (level == LogLevel::Error) out.push_back(line);
    return out;
}

std::vector<std::string> LogCapture::all() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& [level, line] : lines_) out.push_back(line);
    return out;
}

bool LogCapture::contains(const std::string& text) const {
    std::lock_guard lock(mutex_);
    for (auto& [level, line] : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace vr::test
