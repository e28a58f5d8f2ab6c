/*
 * Assembles the demo battle by hand: the controller and its config share one new root object, the
 * scene template is instantiated beneath it, and InitBattle ties the three together.
 */
#include "DemoRunnerLevel.h"

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "game/res/ResourceManager.h"
#include "game/runner/GameBattleData.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MBattleDataConfig.h"

MBattleController* OpenDemoRunnerLevel(vr::SceneObject*& root, const std::function<void(vr::Transform*)>& furnish) {
    root = nullptr;
    // Loaded before any object is created, so a missing template leaves root null and nothing to
    // destroy.
    auto prefab = ResourceManager::LoadPrefab<MBattle3DScene>("Demo/RunnerLevel");
    if (!prefab) return nullptr;
    root = vr::SceneObject::create("BattleController");
    auto* controller = root->addComponent<MBattleController>();
    auto* config = root->addComponent<MBattleDataConfig>();
    auto* scene = prefab->instantiate(&root->transform())->getComponentDerived<MBattle3DScene>();
    // Runs before InitBattle, so added items are already in place when the controller is
    // initialised.
    if (furnish) furnish(scene->transform().find("逻辑物件"));
    GameBattleData data;
    data.level = 6;
    data.mapId = 91;
    controller->InitBattle(&data, 1, scene, nullptr, config);
    return controller;
}
