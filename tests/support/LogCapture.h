/*
 * A scoped log recorder whose readers return copies or a yes/no answer.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace vr::test {

// Collects what is logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // A copy would share the sink id and remove it twice; this also rules out moving.
    LogCapture(const LogCapture&) = delete;

    std::vector<std::string> errors() const;
    std::vector<std::string> all() const;
    bool contains(const std::string& text) const;
    void clear();

private:
    int sink_;
    // Mutable so that const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

} // namespace vr::test
