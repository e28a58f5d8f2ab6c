// The demo level from its start: 3,000 frames (300 m at 6 m/s) with a steady weave through
// OptPlayerMove, headless. Items are whole runs; the counters give the mean, median and worst
// microseconds of one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "DemoRunnerLevel.h"
#include "LevelsBenchGame.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/res/ResourceManager.h"
#include "game/runner/GameBattleData.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MBattleDataConfig.h"
#include "game/util/GameDebug.h"

namespace {

constexpr int kFrames = 3000;

void BM_RunnerLevel(benchmark::State& state) {
    UseBenchAssets();
    std::vector<double> micros;
    micros.reserve(kFrames);
    for (auto _ : state) {
        state.PauseTiming();
        micros.clear();
        vr::Engine engine;
        vr::SceneObject* root = nullptr;
        MBattleController* controller = OpenDemoRunnerLevel(root);
        if (!controller) {
            state.SkipWithError("no Demo/RunnerLevel");
            return;
        }
        controller->GameStart();
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            // A finger swinging 150 canvas units each way every four seconds, as relative reports.
            const float phase = f * 2 * 3.14159265f / 240.f;
            controller->OptPlayerMove({150.f * (std::sin(phase + 0.0262f) - std::sin(phase)), 0});
            engine.frame();
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        state.PauseTiming();
        root->destroy();
        engine.frame();
        state.ResumeTiming();
    }
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    state.counters["meanUs"] = std::accumulate(micros.begin(), micros.end(), 0.0) / micros.size();
    state.counters["medianUs"] = sorted[sorted.size() / 2];
    state.counters["worstUs"] = sorted.back();
}

} // namespace

BENCHMARK(BM_RunnerLevel)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
