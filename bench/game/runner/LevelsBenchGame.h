#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"

class MBattleController;
namespace vr {
class App;
class Engine;
} // namespace vr

// The whole game in this process, as the executable runs it with --autoplay: splash, level,
// result screen, next level, with a fresh profile in a temporary data directory. It tells
// when each level starts and ends, with the game time and the wall time it took.
class LevelsBenchGame {
public:
    struct Level {
        int level = 0;
        int mapId = 0;
        bool win = false;
        double gameSeconds = 0;     // from the start of the run to its end, at 60 frames a second
        double wallSeconds = 0;     // the same stretch on the wall clock
        double cpuSeconds = 0;      // and in this thread's CPU, which other work on the machine does not inflate
        double sinceLastEnd = 0;    // wall seconds from the previous level's end (loading and results too)
        double cpuSinceLastEnd = 0; // this thread's CPU seconds over the same stretch
    };

    // `app` is given for a windowed run (it must outlive the game); headless without it.
    LevelsBenchGame(int firstLevel, uint32_t seed, vr::App* app = nullptr);
    ~LevelsBenchGame();

    // One frame (of `delta` seconds when given, else as the engine measures it); the level that
    // ended in it, if one did.
    std::optional<Level> Frame(float delta = 0);
    // The level being played right now (started, not ended), else null.
    MBattleController* playing() const;
    vr::Engine& engine() { return *m_Engine; }

private:
    using Clock = std::chrono::steady_clock;
    void Follow();

    std::filesystem::path m_Data;
    std::unique_ptr<vr::Engine> m_Engine;
    vr::Handle<MBattleController> m_Controller;
    bool m_Started = false;
    Clock::time_point m_StartWall, m_LastEnd;
    double m_LastEndCpu = 0, m_StartCpu = 0;
    long long m_Frame = 0, m_StartFrame = 0;
};

// CPU seconds this thread has used.
double ThreadCpuSeconds();
// Resident memory of this process, in megabytes.
double ResidentMegabytes();
// Heap memory the program holds (allocated, not yet freed), in megabytes: unlike resident
// memory, freed pages the allocator keeps for later do not count.
double HeapInUseMegabytes();
// Points the asset database at $VITALRUN_ASSETS, else at the source tree's assets.
void UseBenchAssets();
// Level numbers of the committed level scenes (demo and test maps 90-99 left out).
std::vector<int> CommittedLevels();
