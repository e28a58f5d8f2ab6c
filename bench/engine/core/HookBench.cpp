/*
 * Times what components add to an engine frame, and what it costs to clone a tree of objects. The
 * two frame benchmarks form a pair with the same object count, one whose component overrides
 * update() and one whose component does not, so the gap between them is the price of the hook.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

using namespace vr;

namespace {

class Ticker : public Component {
    VR_COMPONENT(Ticker, Component)
public:
    long long ticks = 0;

protected:
    void update() override { ++ticks; }
};
VR_REGISTER_COMPONENT(Ticker);

// Overrides no hook at all; it is the baseline for Ticker and the payload of the cloned tree.
class Idle : public Component {
    VR_COMPONENT(Idle, Component)
};
VR_REGISTER_COMPONENT(Idle);

// Whole frames over 10,000 components with a per-frame hook; items = hook calls, so the
// reported time per item is the per-component cost of a frame.
void BM_FrameWithUpdateHooks(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) SceneObject::create("t")->addComponent<Ticker>();
    // Untimed, so that the first frame of the new components is not measured.
    engine.frame();
    for (auto _ : state) engine.frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithUpdateHooks)->Arg(10000);

// Components without per-frame hooks cost nothing per frame.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) SceneObject::create("t")->addComponent<Idle>();
    engine.frame();
    for (auto _ : state) engine.frame();
    // No hook runs here, so an item is a component; the per-item time can then be set beside
    // Ticker's.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000);

void BM_CloneTree(benchmark::State& state) {
    Engine engine;
    // The source tree is one root with 999 direct children. It stays detached from the scene, and
    // every iteration clones this same tree.
    auto root = std::make_unique<SceneObject>("root");
    for (int i = 0; i < 999; ++i) {
        auto child = std::make_unique<SceneObject>("c");
        child->addComponent<Idle>();
        root->addDetachedChild(std::move(child));
    }
    for (auto _ : state) {
        // Both halves are timed: copying the tree and bringing the copy into the scene, with no
        // parent.
        SceneObject* copy = SceneObject::adopt(root->cloneDetached(), nullptr);
        state.PauseTiming();
        copy->destroyNow();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CloneTree)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
