// A display switch through the whole chain of hooks (no change animation: each switch waits
// its two 0.01 s pauses, so one item is a load and the frames until it is done), and the name
// checks over a megabyte of typed text.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/nav/CheckInputStrTool.h"
#include "game/nav/ViewControllerNav.h"

namespace {

class BenchHome : public ViewController {
    VR_COMPONENT(BenchHome, ViewController)
};
class BenchLevels : public ViewController {
    VR_COMPONENT(BenchLevels, ViewController)
};

void BM_DisplaySwitch(benchmark::State& state) {
    vr::Engine engine;
    engine.frame();
    auto* nav = vr::SceneObject::create("DisplayControllerRoot")->addComponent<ViewControllerNav>();
    bool home = false;
    for (auto _ : state) {
        if (home) nav->LoadDisplay<BenchHome>();
        else nav->LoadDisplay<BenchLevels>();
        home = !home;
        while (nav->InSwitch()) engine.frame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DisplaySwitch);

void BM_NameCheckMegabyte(benchmark::State& state) {
    std::string text;
    while (text.size() < (1u << 20)) text += "Bob 7 小明 さくら ";
    for (auto _ : state) benchmark::DoNotOptimize(CheckInputStrTool::IsNumAndEnChZhJPSpace(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_NameCheckMegabyte);

} // namespace
BENCHMARK_MAIN();
