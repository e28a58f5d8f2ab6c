// Every committed level played by the bot headless, in one process, chained as a player goes
// on from each result screen: the game seconds each level simulates per wall second (target:
// at least 100 for every level), and the whole run's; the same per second of this thread's CPU beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "bench/game/runner/LevelsBenchGame.h"

namespace {

// No level lasts longer than this much game time; a chain that does has hung.
constexpr double kLevelCapSeconds = 300;

void BM_AllLevelsByTheBot(benchmark::State& state) {
    UseBenchAssets();
    const std::vector<int> levels = CommittedLevels();
    if (levels.empty()) {
        state.SkipWithError("no level is committed");
        return;
    }
    for (auto _ : state) {
        LevelsBenchGame game(levels.front(), 1);
        std::set<int> left(levels.begin(), levels.end());
        double game_s = 0, wall_s = 0, cpu_s = 0, slowest = 1e30, slowestCpu = 1e30;
        int slowestLevel = 0, ends = 0;
        const long long cap = static_cast<long long>(kLevelCapSeconds * 60) * static_cast<long long>(levels.size() * 2);
        for (long long f = 0; f < cap && !left.empty(); ++f) {
            const auto l = game.Frame();
            if (!l) continue;
            ++ends;
            const double rate = l->gameSeconds / std::max(l->wallSeconds, 1e-9);
            const double cpuRate = l->gameSeconds / std::max(l->cpuSeconds, 1e-9);
            std::printf("level %2d  map %2d  %-4s  %6.1f game s  %6.3f wall s  %7.0fx  %6.3f cpu s  %7.0fx  (%.3f s "
                        "from the last end)\n",
                        l->level, l->mapId, l->win ? "win" : "lose", l->gameSeconds, l->wallSeconds, rate,
                        l->cpuSeconds, cpuRate, l->sinceLastEnd);
            if (!left.erase(l->level)) continue;
            game_s += l->gameSeconds;
            wall_s += l->wallSeconds;
            cpu_s += l->cpuSeconds;
            slowestCpu = std::min(slowestCpu, cpuRate);
            if (rate < slowest) {
                slowest = rate;
                slowestLevel = l->level;
            }
        }
        state.SetIterationTime(wall_s);
        state.counters["levels"] = double(levels.size() - left.size());
        state.counters["missing"] = double(left.size());
        state.counters["ends"] = ends;
        state.counters["gameSeconds"] = game_s;
        state.counters["x_total"] = game_s / std::max(wall_s, 1e-9);
        state.counters["x_slowest"] = slowest;
        state.counters["xCpu_total"] = game_s / std::max(cpu_s, 1e-9);
        state.counters["xCpu_slowest"] = slowestCpu;
        state.counters["slowestLevel"] = slowestLevel;
    }
}
BENCHMARK(BM_AllLevelsByTheBot)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
