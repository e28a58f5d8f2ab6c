// The 100-level list: opened over the HUD and closed again through the whole display chain
// (one item is an open, its frames until it is shown, and the way back), and a re-open that
// only rebuilds the items. The target is at most 10 ms an item on one core.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/meta/MMapListViewController.h"
#include "game/meta/MapListPanel.h"
#include "game/nav/ViewControllerNav.h"

namespace {

constexpr int kLevels = 100;

struct ListBench {
    vr::Engine engine;
    ViewControllerNav* nav = nullptr;
    ListBench() {
        engine.frame();
        nav = vr::SceneObject::create("DisplayControllerRoot")->addComponent<ViewControllerNav>();
        nav->LoadDisplay<ViewController>();
        Settle();
    }
    void Settle() {
        while (nav->InSwitch())
            engine.frame();
    }
    MMapListViewController* Open() {
        auto* list = nav->LoadDisplay<MMapListViewController>({}, false);
        list->Init(MMapListViewController::BuildData(kLevels));
        Settle();
        return list;
    }
};

void BM_LevelListOpenAndBack(benchmark::State& state) {
    ListBench bench;
    for (auto _ : state) {
        MMapListViewController* list = bench.Open();
        benchmark::DoNotOptimize(list->panel());
        bench.nav->GoBackToPreDC();
        bench.Settle();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelListOpenAndBack)->Unit(benchmark::kMillisecond);

void BM_LevelListRebuild(benchmark::State& state) {
    ListBench bench;
    MMapListViewController* list = bench.Open();
    for (auto _ : state) {
        list->Init(MMapListViewController::BuildData(kLevels));
        bench.engine.frame(); // the old items go at the end of the frame
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelListRebuild)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
