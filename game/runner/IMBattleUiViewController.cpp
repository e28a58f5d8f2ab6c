/*
 * Forwards HUD input to the level controller and opens panels over the level. The controller is
 * looked up through the battle scene on each call, so input is dropped while there is no scene or
 * the controller is of another type. The back key goes through Pause, which opens its panel just
 * for a level that has started and not ended.
 */
#include "game/runner/IMBattleUiViewController.h"

#include "engine/core/SceneObject.h"
#include "game/battle/BattleSceneViewController.h"
#include "game/battle/IBattleGameHost.h"
#include "game/meta/MGameSettingViewController.h"
#include "game/meta/MMapListViewController.h"
#include "game/meta/MShopViewController.h"
#include "game/meta/MapListPanel.h"
#include "game/meta/SettingPanel.h"
#include "game/nav/ViewControllerNav.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MBattleMainUI.h"
#include "game/runner/RunnerPauseViewController.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(IMBattleUiViewController);

void IMBattleUiViewController::Describe(vr::TypeBuilder<IMBattleUiViewController>&) {}

MBattleController* IMBattleUiViewController::mBattleController() const {
    BattleSceneViewController* scene = battleScene();
    // The cast gives null for another kind of controller as well as for none, so callers need a
    // single check.
    return scene ? dynamic_cast<MBattleController*>(scene->battleController()) : nullptr;
}

MBattleMainUI* IMBattleUiViewController::mainUI() const { return dynamic_cast<MBattleMainUI*>(panel()); }

void IMBattleUiViewController::OnOptMove(vr::Vector2 offset) {
    if (MBattleController* c = mBattleController()) c->OptPlayerMove(offset);
}

void IMBattleUiViewController::OnOptStop() {
    if (MBattleController* c = mBattleController()) c->OptPlayerStopMove();
}

void IMBattleUiViewController::OnOptSkill() { GameDebug::Log("OnOptSkill"); }

void IMBattleUiViewController::OnOptAttack() {
    if (MBattleController* c = mBattleController()) c->OptPlayerAttack();
}

void IMBattleUiViewController::OnClickLevelList() {
    GameDebug::Log("OnClickLevelList");
    BattleSceneViewController* scene = battleScene();
    if (!scene) return;
    const IBattleGameHost* host = IBattleGameHost::instance();
    // The level list opens on the battle scene's navigation, while settings and shop use the
    // parent navigation of this display.
    auto* list = scene->battleSceneNav()->LoadDisplay<MMapListViewController>({}, false);
    // Without a game host the list is built for a highest level of 0.
    if (list) list->Init(MMapListViewController::BuildData(host ? host->maxLevel() : 0));
}

void IMBattleUiViewController::OnClickSetting() {
    if (ViewControllerNav* nav = parentNav()) nav->LoadDisplay<MGameSettingViewController>({}, false);
}

void IMBattleUiViewController::OnClickShop() {
    if (ViewControllerNav* nav = parentNav()) nav->LoadDisplay<MShopViewController>({}, false);
}

bool IMBattleUiViewController::LevelRunning() const {
    const MBattleController* c = mBattleController();
    return c && c->GameStarted() && !c->gameEnd();
}

bool IMBattleUiViewController::Pause() {
    BattleSceneViewController* scene = battleScene();
    if (!scene || !LevelRunning()) return false;
    ViewControllerNav* nav = scene->battleSceneNav();
    // Refused during a switch or when a pause panel is already there, so repeated presses cannot
    // stack panels.
    if (nav->InSwitch() || nav->FindDisplay<RunnerPauseViewController>()) return false;
    // True only if the panel was really loaded, so a failed load is not reported as a pause.
    return nav->LoadDisplay<RunnerPauseViewController>({}, false) != nullptr;
}

// False tells the caller that the key was not used here.
bool IMBattleUiViewController::OnBackKey() { return Pause(); }
