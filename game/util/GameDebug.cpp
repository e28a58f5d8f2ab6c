/*
 * Holds the switch for information lines, the exception reports and the text form of a float grid.
 * Both exception overloads end in LogError, so the switch does not silence them.
 */
#include "game/util/GameDebug.h"

#include <typeinfo>

// Relaxed order is enough because the flag publishes no other data.
void GameDebug::SetInfoEnabled(bool enabled) { s_InfoEnabled.store(enabled, std::memory_order_relaxed); }

bool GameDebug::InfoEnabled() { return s_InfoEnabled.load(std::memory_order_relaxed); }

void GameDebug::LogException(const std::exception& e) {
    LogError(std::string(e.what()) + "\n" + TextForm::TypeName(typeid(e)));
}

void GameDebug::LogException(const std::exception_ptr& e) {
    // Rethrowing a null pointer is undefined behaviour, so an empty one is dropped without a log
    // line.
    if (!e) return;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex);
    } catch (...) {
        LogError("unknown exception");
    }
}

std::string GameDebug::GetArrStr(const std::vector<std::vector<float>>& grid) {
    std::string out;
    for (const auto& row : grid) {
        for (float v : row) out += TextForm::Of(v) + ",";
        out += "\n";
    }
    return out;
}
