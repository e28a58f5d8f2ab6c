/*
 * Fills in the battle base's hooks with the demo's HUD display and a plain BattleController, whose
 * last two Init arguments stay null. The display is found again by type when the script asks for
 * the panel.
 */
#include "app/demo/BattleHudDemoDisplay.h"

#include "app/demo/BattleHudDemoUI.h"
#include "engine/core/SceneObject.h"
#include "game/battle/Battle3DScene.h"
#include "game/battle/BattleController.h"

VR_REGISTER_COMPONENT(BattleHudDemoDisplay);
VR_REGISTER_COMPONENT(BattleHudDemoUI);

void BattleHudDemoDisplay::CreateUI() { OpenUI<BattleHudDemoUI>(); }

BattleController* BattleHudDemoDisplay::NewBattleController() {
    return vr::SceneObject::create("BattleController", &transform())->addComponent<BattleController>();
}

void BattleHudDemoDisplay::InitBattle(const BattleData& data, int64_t myPlayerId) {
    m_Controller->Init(&data, myPlayerId, m_3DScene.get(), nullptr, nullptr);
}

// Null when no BattleHudDemoUI is found; BattleHudDemo::Play() then ends.
BattleMainUI* BattleHudDemoDisplay::hud() {
    auto* ui = battleSceneNav()->FindDisplay<BattleHudDemoUI>();
    return ui ? ui->panel() : nullptr;
}
