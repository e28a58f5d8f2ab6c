#pragma once
#include <string>

// The publisher analytics of this build: level start and end events, each appended as one JSON
// line to "analytics.jsonl" in the data folder. A file that cannot be written costs one
// warning; play never waits on it.
class AnalyticsLog {
public:
    static constexpr const char* fileName = "analytics.jsonl";

    // `level` is the level sequence counter as decimal text.
    static void GameStarted(const std::string& level);
    static void GameFinished(bool won, int score, const std::string& level);

    // Events sent since the run began (or the last Reset).
    static int startedCount() { return s_Started; }
    static int finishedCount() { return s_Finished; }
    static void Reset();

private:
    static void Append(const std::string& line);

    static inline int s_Started = 0;
    static inline int s_Finished = 0;
    static inline bool s_Warned = false;
};
