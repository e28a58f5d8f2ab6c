// A long evening: 500 levels chained in one process by the bot, headless. Resident memory
// after level 10 and after level 500 (target: under 5 MB of growth; after level 30 too, when
// every map has been loaded once), the heap in use and the cached assets beside it, and the
// time of a level early and late in the evening, on the wall and in this thread's CPU (it
// must not rise). VITALRUN_EVENING_LEVELS shortens the evening for a quick look.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/game/runner/LevelsBenchGame.h"
#include "engine/assets/AssetDatabase.h"

namespace {

constexpr int kEarly = 10;
// By then every level number has been played once and every map loaded.
constexpr int kWarm = 30;
// Levels averaged for the early and the late per-level time.
constexpr int kWindow = 50;

int EveningLevels() {
    const char* chosen = std::getenv("VITALRUN_EVENING_LEVELS");
    const int n = chosen && *chosen ? std::atoi(chosen) : 500;
    return std::max(n, kWarm + 1);
}

struct Memory {
    double resident = 0, heap = 0, assets = 0;

    static Memory Now() {
        return {ResidentMegabytes(), HeapInUseMegabytes(), double(vr::AssetDatabase::instance().cachedPaths().size())};
    }
};

void BM_EveningOf500Levels(benchmark::State& state) {
    UseBenchAssets();
    if (CommittedLevels().empty()) {
        state.SkipWithError("no level is committed");
        return;
    }
    const int levels = EveningLevels();
    const int window = std::min(kWindow, (levels - kEarly) / 2);
    const long long frameCap = 300LL * 60 * levels;
    for (auto _ : state) {
        LevelsBenchGame game(1, 1);
        int ends = 0, wins = 0;
        Memory early, warm, late;
        double earlyWall = 0, lateWall = 0, earlyCpu = 0, lateCpu = 0, game_s = 0, wall_s = 0;
        for (long long f = 0; f < frameCap && ends < levels; ++f) {
            const auto l = game.Frame();
            if (!l) continue;
            ++ends;
            wins += l->win ? 1 : 0;
            game_s += l->gameSeconds;
            wall_s += l->sinceLastEnd;
            // Per level, loading and result screen included; the first levels warm the caches.
            if (ends > kEarly && ends <= kEarly + window) {
                earlyWall += l->sinceLastEnd / window;
                earlyCpu += l->cpuSinceLastEnd / window;
            }
            if (ends > levels - window) {
                lateWall += l->sinceLastEnd / window;
                lateCpu += l->cpuSinceLastEnd / window;
            }
            if (ends == kEarly) early = Memory::Now();
            if (ends == kWarm) warm = Memory::Now();
            if (ends == levels) late = Memory::Now();
            if (ends % std::max(levels / 10, 1) == 0) {
                const Memory m = Memory::Now();
                std::printf("%3d levels  %5.1f MB resident  %5.1f MB heap  %4.0f assets  %.3f s a level lately\n", ends,
                            m.resident, m.heap, m.assets, l->sinceLastEnd);
            }
        }
        state.SetIterationTime(wall_s);
        state.counters["levels"] = ends;
        state.counters["wins"] = wins;
        state.counters["rss10_MB"] = early.resident;
        state.counters["rss500_MB"] = late.resident;
        state.counters["growth_MB"] = late.resident - early.resident;
        state.counters["rss30_MB"] = warm.resident;
        state.counters["growthAfter30_MB"] = late.resident - warm.resident;
        state.counters["heap10_MB"] = early.heap;
        state.counters["heapGrowth_MB"] = late.heap - early.heap;
        state.counters["assets10"] = early.assets;
        state.counters["assets500"] = late.assets;
        state.counters["early_s"] = earlyWall;
        state.counters["late_s"] = lateWall;
        state.counters["earlyCpu_s"] = earlyCpu;
        state.counters["lateCpu_s"] = lateCpu;
        state.counters["x_total"] = game_s / std::max(wall_s, 1e-9);
    }
}
BENCHMARK(BM_EveningOf500Levels)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
