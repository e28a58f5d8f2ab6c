#pragma once
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace vr {

// Runs f; an exception is logged as an error naming `what` and swallowed, so the caller's
// sequence (a frame, a list of callbacks) goes on. Returns false when f threw.
template <class F>
bool guarded(const char* what, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::error(std::string(what) + ": unknown exception");
    }
    return false;
}

} // namespace vr
