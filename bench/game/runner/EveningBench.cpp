// A long evening: 500 levels chained in one process by the bot, headless. Resident memory
// after level 10 and after level 500 (target: under 5 MB of growth; after level 30 too, when
// every map has been loaded once), and the time of a level early and late in the evening, on
// the wall and in this thread's CPU (it must not rise).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/game/runner/LevelsBenchGame.h"

namespace {

constexpr int kLevels = 500;
constexpr int kEarly = 10;
// By then every level number has been played once and every map loaded.
constexpr int kWarm = 30;
// Levels averaged for the early and the late per-level time.
constexpr int kWindow = 50;
constexpr long long kFrameCap = 300LL * 60 * kLevels;

void BM_EveningOf500Levels(benchmark::State& state) {
    UseBenchAssets();
    if (CommittedLevels().empty()) {
        state.SkipWithError("no level is committed");
        return;
    }
    for (auto _ : state) {
        LevelsBenchGame game(1, 1);
        int ends = 0, wins = 0;
        double rssEarly = 0, rssWarm = 0, rssLate = 0, early = 0, late = 0, earlyCpu = 0, lateCpu = 0, game_s = 0,
               wall_s = 0;
        for (long long f = 0; f < kFrameCap && ends < kLevels; ++f) {
            const auto l = game.Frame();
            if (!l) continue;
            ++ends;
            wins += l->win ? 1 : 0;
            game_s += l->gameSeconds;
            wall_s += l->sinceLastEnd;
            // Per level, loading and result screen included; the first levels warm the caches.
            if (ends > kEarly && ends <= kEarly + kWindow) {
                early += l->sinceLastEnd / kWindow;
                earlyCpu += l->cpuSinceLastEnd / kWindow;
            }
            if (ends > kLevels - kWindow) {
                late += l->sinceLastEnd / kWindow;
                lateCpu += l->cpuSinceLastEnd / kWindow;
            }
            if (ends == kEarly) rssEarly = ResidentMegabytes();
            if (ends == kWarm) rssWarm = ResidentMegabytes();
            if (ends == kLevels) rssLate = ResidentMegabytes();
            if (ends % 50 == 0)
                std::printf("%3d levels  %5.1f MB  %.3f s a level lately\n", ends, ResidentMegabytes(),
                            l->sinceLastEnd);
        }
        state.SetIterationTime(wall_s);
        state.counters["levels"] = ends;
        state.counters["wins"] = wins;
        state.counters["rss10_MB"] = rssEarly;
        state.counters["rss500_MB"] = rssLate;
        state.counters["growth_MB"] = rssLate - rssEarly;
        state.counters["rss30_MB"] = rssWarm;
        state.counters["growthAfter30_MB"] = rssLate - rssWarm;
        state.counters["early_s"] = early;
        state.counters["late_s"] = late;
        state.counters["earlyCpu_s"] = earlyCpu;
        state.counters["lateCpu_s"] = lateCpu;
        state.counters["x_total"] = game_s / std::max(wall_s, 1e-9);
    }
}
BENCHMARK(BM_EveningOf500Levels)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
