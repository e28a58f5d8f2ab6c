/*
 * Turns level start and end events into JSON lines and appends them to a file that is opened anew
 * for each event. The counters rise before the write, so they also count events the file refused.
 */
#include "game/sdk/AnalyticsLog.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"

void AnalyticsLog::GameStarted(const std::string& level) {
    ++s_Started;
    Append(nlohmann::json{{"event", "gameStarted"}, {"level", level}}.dump());
}

void AnalyticsLog::GameFinished(bool won, int score, const std::string& level) {
    ++s_Finished;
    Append(nlohmann::json{{"event", "gameFinished"}, {"won", won}, {"score", score}, {"level", level}}.dump());
}

void AnalyticsLog::Reset() {
    s_Started = 0;
    s_Finished = 0;
    s_Warned = false;
}

void AnalyticsLog::Append(const std::string& line) {
    const std::filesystem::path dir = vr::DataPaths::dataDir();
    std::error_code ignored; // an unusable folder shows as the failed open below
    std::filesystem::create_directories(dir, ignored);
    const std::filesystem::path path = dir / fileName;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out << line << '\n';
    // The stream is tested again after the insertion, so a failed open and a failed insertion both
    // reach the warning.
    if (out) return;
    if (s_Warned) return;
    s_Warned = true;
    vr::Log::warning("Analytics: cannot write " + path.string() + "; events are dropped");
}
