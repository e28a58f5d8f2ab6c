#pragma once
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace vr {

namespace detail {
inline std::string describe(const char* what) { return what; }
template <class D>
std::string describe(const D& what) {
    return what();
}
} // namespace detail

// Runs f; an exception is logged as an error naming `what` (a text, or a callable making one
// only when needed) and swallowed, so the caller's sequence goes on. False when f threw.
template <class What, class F>
bool guarded(const What& what, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::error(detail::describe(what) + ": " + e.what());
    } catch (...) {
        Log::error(detail::describe(what) + ": unknown exception");
    }
    return false;
}

} // namespace vr
