// The runner's level display built to its home state on the largest level (14): the scene, the
// controller and the HUD, then the first frame that wakes them. Argument 0 builds the scene from
// its template, argument 1 takes one built in advance in a sleeping holder, as the game hands
// the first level over. Items are builds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "DemoRunnerLevel.h"
#include "LevelsBenchGame.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/battle/Battle3DScene.h"
#include "game/nav/ViewControllerNav.h"
#include "game/runner/GameBattleData.h"
#include "game/runner/MBattleMainUI.h"
#include "game/runner/MBattleSceneViewController.h"

namespace {

constexpr int kLevel = 14;

// Takes the scene it is given, as the game's display takes the pre-built one.
class TakeOverDisplay : public MBattleSceneViewController {
    VR_COMPONENT(TakeOverDisplay, MBattleSceneViewController)
public:
    vr::Handle<Battle3DScene> prebuilt;
    Battle3DScene* GenBattle3DScene() override {
        Battle3DScene* scene = prebuilt.get();
        if (!scene) return MBattleSceneViewController::GenBattle3DScene();
        scene->transform().setParent(&transform(), false);
        return scene;
    }
    using MBattleSceneViewController::GenBattle3DScene;
};

void BM_RunnerDisplayToHome(benchmark::State& state) {
    UseBenchAssets();
    vr::Engine engine;
    vr::Renderer::current().setHeadlessScreenSize(540, 960);
    auto* nav = vr::SceneObject::create("Root")->addComponent<ViewControllerNav>();
    const bool takeOver = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        vr::SceneObject* holder = nullptr;
        Battle3DScene* prebuilt = nullptr;
        if (takeOver) {
            holder = vr::SceneObject::create("Prebuilt");
            holder->setActive(false);
            prebuilt = Battle3DScene::Create(kLevel, &holder->transform());
        }
        auto* display = vr::SceneObject::create("Display", &nav->transform())->addComponent<TakeOverDisplay>();
        display->prebuilt = prebuilt;
        auto data = std::make_unique<GameBattleData>();
        data->level = kLevel;
        data->mapId = kLevel;
        display->Init(std::move(data));
        state.ResumeTiming();
        display->DidLoadView();
        engine.frame();
        benchmark::DoNotOptimize(display->ui());
        state.PauseTiming();
        if (!display->ui() || display->buildFailed()) state.SkipWithError("the level was not built");
        display->gameObject()->destroy();
        if (holder) holder->destroy();
        engine.frame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

VR_REGISTER_COMPONENT(TakeOverDisplay);

BENCHMARK(BM_RunnerDisplayToHome)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
