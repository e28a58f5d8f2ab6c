#include <benchmark/benchmark.h>

#include <thread>

#include "engine/core/Engine.h"
#include "game/util/DoActionDelay.h"
#include "game/util/EngineThread.h"
#include "game/util/StringFormat.h"

namespace {

// A typical log/resource text: one plain, one padded integer, one fixed-point value.
void BM_StringFormat(benchmark::State& state) {
    int level = 7;
    for (auto _ : state) {
        auto text = StringFormat::Format("Scene/Battle/{0}/{1:D2} {2:F2}", "场景", level, 3.14159);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_StringFormat);

// One frame's check of a scheduler holding N pending calls that are not yet due.
void BM_DoActionDelayCheck(benchmark::State& state) {
    vr::Engine engine;
    DoActionDelay* delays = DoActionDelay::instance();
    for (int i = 0; i < state.range(0); ++i) delays->DelayDoAction(1e9f, [] {});
    for (auto _ : state) delays->CheckDelayAction();
}
BENCHMARK(BM_DoActionDelayCheck)->Arg(10)->Arg(100);

// Posting one callback from the main thread and draining it in a frame.
void BM_EngineThreadPostAndFrame(benchmark::State& state) {
    vr::Engine engine;
    EngineThread::Init();
    int ran = 0;
    for (auto _ : state) {
        EngineThread::PostAction([&] { ++ran; });
        engine.frame();
    }
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_EngineThreadPostAndFrame);

} // namespace

BENCHMARK_MAIN();
