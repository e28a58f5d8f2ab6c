// One frame of the battle HUD in play: 30 floating numbers rising over a moving target (one
// made whenever one has gone), a label following it and two toasts taking turns, over the
// demo ring's level display. Items are frames. Argument 0 runs the same frames without the
// numbers, label and toasts: the difference is the HUD's own cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>
#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/Battle3DScene.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleData.h"
#include "game/battle/BattleInfoUI.h"
#include "game/battle/BattleMainUI.h"
#include "game/battle/BattleSceneViewController.h"
#include "game/battle/BattleTipsCtrl.h"
#include "game/battle/BattleUIViewController.h"
#include "game/battle/NumInfoUi.h"
#include "game/nav/ViewControllerNav.h"

namespace {

class BenchHud : public BattleUIViewController {
    VR_COMPONENT(BenchHud, BattleUIViewController)
protected:
    const char* HudTemplatePath() const override { return "Demo/BattleHudUI"; }
};

class BenchDisplay : public BattleSceneViewController {
    VR_COMPONENT(BenchDisplay, BattleSceneViewController)
public:
    void CreateUI() override { OpenUI<BenchHud>(); }
    BattleController* NewBattleController() override {
        return vr::SceneObject::create("BattleController", &transform())->addComponent<BattleController>();
    }
    void InitBattle(const BattleData& data, int64_t id) override {
        m_Controller->Init(&data, id, m_3DScene.get(), nullptr, nullptr);
    }
    using BattleSceneViewController::InitBattle;
};

class BenchLabel : public BattleInfoUI {
    VR_COMPONENT(BenchLabel, BattleInfoUI)
};

void BM_HudFrame(benchmark::State& state) {
    // Without the variable the engine finds the source tree's resources itself.
    if (const char* root = std::getenv("VITALRUN_ASSETS")) vr::AssetDatabase::instance().setRoot(root);
    vr::Engine engine;
    vr::Renderer::current().setHeadlessScreenSize(540, 960);
    auto* nav = vr::SceneObject::create("Root")->addComponent<ViewControllerNav>();
    auto* display = nav->LoadDisplay<BenchDisplay>();
    auto data = std::make_unique<BattleData>();
    data->level = 1;
    data->mapId = 90;
    display->Init(std::move(data));
    for (int i = 0; i < 90; ++i) engine.frame();
    BattleMainUI* hud = display->battleSceneNav()->FindDisplay<BenchHud>()->panel();
    hud->OnClickStart();
    auto* toasts = hud->gameObject()->getComponentInChildren<BattleTipsCtrl>();
    vr::Transform* target = &vr::SceneObject::create("Target")->transform();
    auto* label = vr::SceneObject::create("Label", &hud->transform())->addComponent<BenchLabel>();
    const vr::Handle<BattleMainUI> panel(hud);
    label->Init(target, [panel](vr::Vector3 p, vr::Vector3 off) { return panel->WorldPosToUICameraPos(p, off); },
                {0, 2, 0});

    std::vector<vr::Handle<NumInfoUi>> numbers(state.range(0) ? 30 : 0);
    if (!state.range(0)) label->gameObject()->destroy();
    long long frame = 0;
    for (auto _ : state) {
        target->setPosition({std::sin(float(frame) * 0.05f) * 3.f, 1, 1});
        for (auto& n : numbers)
            if (!n) n = hud->AddNumInfo(int(frame % 50) - 25, target, {0, 150, 0}, true, {0, 150, 0}, true);
        if (state.range(0) && frame % 60 == 0) toasts->ShowTips(frame % 120 ? "fever" : "boss", 1, "toast");
        engine.frame();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
    // What one frame hands the renderer: the per-vertex work grows with these.
    std::vector<vr::UiDrawCommand> commands;
    vr::CanvasBatcher::Stats drawn;
    vr::UiSystem* ui = vr::UiSystem::tryCurrent();
    vr::CanvasBatcher::build(ui->sortedCanvases(), ui->screenSize(), commands, &drawn);
    state.counters["graphics"] = drawn.graphics;
    state.counters["draws"] = drawn.commands;
    state.counters["vertices"] = drawn.vertices;
}

} // namespace

BENCHMARK(BM_HudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
