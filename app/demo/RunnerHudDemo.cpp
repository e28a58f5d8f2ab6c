/*
 * Runs the demo level inside the runner's level display and plays it through the HUD. start builds
 * a navigator, loads the display into it, gives it the level data and launches Play. Play waits,
 * starts the battle if needed and steers each frame until the HUD is gone. At quit the HUD is
 * reached again through the display handle, and its state goes into the report.
 */
#include "app/demo/RunnerHudDemo.h"

#include <cmath>
#include <memory>

#include "app/demo/RunnerHudDemoDisplay.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/nav/ViewControllerNav.h"
#include "game/res/ResourceManager.h"
#include "game/runner/GameBattleData.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MBattleMainUI.h"
#include "game/runner/NumShowToast.h"

VR_REGISTER_COMPONENT(RunnerHudDemo);
VR_REGISTER_COMPONENT(RunnerHudDemoDisplay);

// Parents the level to the display. The result is null if the template is missing or its instance
// has no MBattle3DScene.
Battle3DScene* RunnerHudDemoDisplay::GenBattle3DScene() {
    auto prefab = ResourceManager::LoadPrefab<MBattle3DScene>(levelPath);
    vr::SceneObject* made = prefab ? prefab->instantiate(&transform()) : nullptr;
    return made ? made->getComponentDerived<MBattle3DScene>() : nullptr;
}

std::unique_ptr<BattleMapData> RunnerHudDemoDisplay::LoadMapRecord(Battle3DScene&, int) { return nullptr; }

void RunnerHudDemo::Describe(vr::TypeBuilder<RunnerHudDemo>& t) { t.field("startAfter", &RunnerHudDemo::startAfter); }

void RunnerHudDemo::start() {
    m_Nav = vr::SceneObject::create("DemoNav", &transform())->addComponent<ViewControllerNav>();
    m_Display = m_Nav->LoadDisplay<RunnerHudDemoDisplay>();
    auto data = std::make_unique<GameBattleData>();
    data->level = demoLevel;
    data->mapId = demoMap;
    // Ownership of the level data passes to the display here, so data is empty afterwards.
    m_Display->Init(std::move(data));
    startRoutine(Play());
}

vr::Routine RunnerHudDemo::Play() {
    co_await vr::seconds(startAfter);
    RunnerHudDemoDisplay* display = m_Display.get();
    // The HUD is looked up only after the delay. If there is none by then, the routine ends and
    // nothing steers.
    MBattleMainUI* hud = display ? display->ui() : nullptr;
    if (!hud) co_return;
    const vr::Handle<MBattleMainUI> panel(hud);
    // Skipped when the battle is already showing, so start isn't pressed a second time.
    if (!hud->showingBattle()) hud->OnClickStart();
    // A slow weave across the track, as a finger on the pad would steer.
    for (float t = 0; panel; t += vr::Time::deltaTime()) {
        // The controller is fetched anew each frame, and steering stops at the game's end while
        // the loop goes on. With a 4-second period the sideways value is 12 at 1 s, about 0 at 2 s
        // and -12 at 3 s.
        if (MBattleController* controller = panel->mBattleController(); controller && !controller->gameEnd())
            panel->OnMove({12.f * std::sin(t * 6.2832f / weavePeriod), 0});
        co_await vr::nextFrame();
    }
}

void RunnerHudDemo::onApplicationQuit() {
    auto& out = vr::Engine::current().report()["runnerHud"];
    const RunnerHudDemoDisplay* display = m_Display.get();
    const MBattleMainUI* hud = display ? display->ui() : nullptr;
    // "none" means that the display or its HUD no longer exists; the toast counts then fall back
    // to 0.
    out["view"] = !hud ? "none" : hud->showingBattle() ? "battle" : "home";
    const NumShowToast* add = hud ? hud->addNumToast.get() : nullptr;
    const NumShowToast* minus = hud ? hud->minusNumToast.get() : nullptr;
    out["toasts"] = {{"add", add ? add->seq() : 0}, {"minus", minus ? minus->seq() : 0}};
    out["attackOffered"] = hud && hud->attackOffered();
}
