// Running characters: the animation cost per character per frame (headless, one core; the
// target is at most 10 µs), and, in a real window (run under scripts/with-display), the draw
// calls of a crowd, which must stay flat as the crowd grows since every figure shares the same
// primitives and instances.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "game/res/ResourceManager.h"
#include "game/role/ZRoleCtrl.h"

namespace {

constexpr int kRunnerSkin = 2; // the healthy figure

// `count` role views of role 1 in rows, each running.
std::vector<vr::Animator*> crowd(int count) {
    std::vector<vr::Animator*> animators;
    auto prefab = ResourceManager::LoadRolePrefab(1);
    if (!prefab) return animators;
    for (int i = 0; i < count; ++i) {
        auto* rc = prefab->instantiate()->getComponent<ZRoleCtrl>();
        rc->transform().setPosition({float(i % 20) * 1.2f - 11.4f, 0, float(i / 20) * 2.f + 6.f});
        rc->InitSkin(kRunnerSkin);
        rc->zRoleAnim()->PlayAnim(ActionType::Run);
        if (vr::Animator* a = rc->zRoleAnim()->animator()) animators.push_back(a);
    }
    return animators;
}

void BM_RunningCharacterAnimation(benchmark::State& state) {
    vr::Engine engine;
    const auto animators = crowd(int(state.range(0)));
    if (animators.size() != size_t(state.range(0))) {
        state.SkipWithError("Roles/01/01 did not load");
        return;
    }
    engine.frame();
    for (auto _ : state)
        for (vr::Animator* a : animators) a->advance(1.f / 60.f);
    // Seconds per character and frame (shown as us by the benchmark's own scaling).
    state.counters["perCharacter"] =
        benchmark::Counter(double(animators.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunningCharacterAnimation)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_RunningCrowdDrawCalls(benchmark::State& state) {
    vr::AppConfig config;
    config.window.vsync = false;
    config.targetFrameRate = 0;
    vr::App app(config);
    vr::Engine engine(vr::EngineConfig{.headless = false});
    auto* cam = vr::SceneObject::create("Camera")->addComponent<vr::Camera>();
    cam->transform().setPosition({0, 9, -8});
    cam->transform().setEulerAngles({32, 0, 0});
    vr::SceneObject::create("Sun")->addComponent<vr::Light>()->transform().setEulerAngles({48, -35, 0});
    if (crowd(int(state.range(0))).empty()) {
        state.SkipWithError("Roles/01/01 did not load");
        return;
    }
    for (auto _ : state) engine.frame(1.f / 60.f);
    const vr::RenderStats& stats = vr::Renderer::current().stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
}
BENCHMARK(BM_RunningCrowdDrawCalls)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();
