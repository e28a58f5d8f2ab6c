/*
 * Brings up a battle HUD and drives it from one routine, writing what happens into the engine's
 * run report. start() seeds the report keys, builds the nav and its display, and launches Play().
 * That routine fetches the HUD through the display, presses start, hooks the attack button and
 * then keeps adding numbers until its panel handle goes empty.
 */
#include "app/demo/BattleHudDemo.h"

#include <memory>

#include "app/demo/BattleHudDemoDisplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/battle/BattleData.h"
#include "game/battle/BattleMainUI.h"
#include "game/battle/BattleTipsCtrl.h"
#include "game/battle/BattleAttackBtn.h"
#include "game/nav/ViewControllerNav.h"
#include "game/util/Localization.h"

VR_REGISTER_COMPONENT(BattleHudDemo);

void BattleHudDemo::Describe(vr::TypeBuilder<BattleHudDemo>& t) {
    t.field("target", &BattleHudDemo::target).field("startAfter", &BattleHudDemo::startAfter);
}

void BattleHudDemo::Report(const char* key, const nlohmann::json& value) {
    vr::Engine::current().report()["battleHud"][key] = value;
}

void BattleHudDemo::start() {
    // Seeded before anything is built, so the report has these keys even when Play() ends early.
    Report("hud", "none");
    Report("numbers", 0);
    Report("toasts", 0);
    Report("attacks", 0);
    m_Nav = vr::SceneObject::create("DemoNav", &transform())->addComponent<ViewControllerNav>();
    m_Display = m_Nav->LoadDisplay<BattleHudDemoDisplay>();
    auto data = std::make_unique<BattleData>();
    data->level = 1;
    data->mapId = demoMap;
    m_Display->Init(std::move(data));
    startRoutine(Play());
}

vr::Routine BattleHudDemo::Play() {
    co_await vr::seconds(0.5f);
    BattleHudDemoDisplay* display = m_Display.get();
    BattleMainUI* hud = display ? display->hud() : nullptr;
    if (!hud) co_return;
    // Held as a handle because the panel may go away during a wait; it is tested again after each
    // one.
    const vr::Handle<BattleMainUI> panel(hud);
    Report("hud", "home");
    co_await vr::seconds(startAfter);
    if (!panel) co_return;
    panel->OnClickStart();
    Report("hud", panel->showingBattle() ? "battle" : "home");
    int attacks = 0;
    // The lambda captures the count by value and is mutable, so it keeps its own running total
    // between clicks.
    if (auto* attack = panel->gameObject()->getComponentInChildren<BattleAttackBtn>())
        attack->onClick = [this, attacks]() mutable { Report("attacks", ++attacks); };
    if (auto* toasts = panel->gameObject()->getComponentInChildren<BattleTipsCtrl>())
        if (toasts->ShowTips("boss", 1, Localization::instance().GetValue("hud_boss_coming"))) Report("toasts", 1);
    int numbers = 0;
    while (panel) {
        vr::Random& random = vr::Engine::current().random();
        // Amounts are multiples of 5, so a draw of -9 gives -45; a draw of 0 is shown as 5.
        const int amount = random.range(-9, 10) * 5;
        // Over the head, a little to either side, so numbers in a row do not cover each other.
        const vr::Vector3 overHead(random.range(-140.f, 140.f), 150.f, 0.f);
        if (panel->AddNumInfo(amount == 0 ? 5 : amount, target.get(), overHead, true, {0, 150, 0}, true))
            Report("numbers", ++numbers);
        co_await vr::seconds(numberInterval);
    }
}
