#pragma once
#include <atomic>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/util/TextForm.h"

// The game's logging front. Information, highlighted information and notes are silent unless
// a developer switches them on (then they go to the engine log at info level); errors always
// reach the engine's error log, from any thread.
class GameDebug {
public:
    template <class T>
    static void Log(const T& log, std::string_view battleId = {}) {
        Info(log, battleId);
    }
    template <class T>
    static void LogShowy(const T& log, std::string_view battleId = {}) {
        Info(log, battleId);
    }
    template <class T>
    static void LogNotes(const T& obj) {
        Info(obj, {});
    }
    template <class T>
    static void LogError(const T& log, std::string_view /*battleId*/ = {}) {
        vr::Log::error(TextForm::Of(log));
    }
    // The message, a line feed, and what we know of where it came from (its type).
    static void LogException(const std::exception& e);
    static void LogException(const std::exception_ptr& e);

    static void SetInfoEnabled(bool enabled);
    static bool InfoEnabled();

    // "[a, b, c, ]" (every element followed by ", ", or by "\n" when `newline`); "null" for
    // an empty element.
    template <class Range>
    static std::string GetArrStr(const Range& arr, bool newline) {
        std::string out = "[";
        for (const auto& element : arr) {
            out += TextForm::Of(element);
            out += newline ? "\n" : ", ";
        }
        return out + "]";
    }
    template <class Range>
    static std::string GetListStr(const Range& list, bool newline = false) {
        return GetArrStr(list, newline);
    }
    // "[k:v]" per entry in the map's order, each followed by "\n" when `newline`, else ",".
    template <class Map>
    static std::string GetDictStr(const Map& dict, bool newline) {
        std::string out;
        for (const auto& [key, value] : dict) {
            out += "[" + TextForm::Of(key) + ":" + TextForm::Of(value) + "]";
            out += newline ? "\n" : ",";
        }
        return out;
    }
    // A grid of floats: each value followed by ",", each row by "\n".
    static std::string GetArrStr(const std::vector<std::vector<float>>& grid);

private:
    static inline std::atomic<bool> s_InfoEnabled{false};

    template <class T>
    static void Info(const T& log, std::string_view battleId) {
        if (!InfoEnabled()) return;
        std::string line = TextForm::Of(log);
        if (!battleId.empty()) line = "[" + std::string(battleId) + "] " + line;
        vr::Log::info(line);
    }
};
