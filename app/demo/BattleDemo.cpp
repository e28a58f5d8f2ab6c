// Demo/Battle: does what the battle display will. It builds the level scene of map 90 from its
// template, makes a demo controller, initialises it with the map file and starts it; the
// player fights waves of pooled enemies, each of its hits floats a number, and the run
// reports under "battle" what the framework did.
#include <memory>

#include "app/demo/BattleDemoController.h"
#include "app/demo/BattleDemoView.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/battle/Battle3DScene.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleData.h"
#include "game/util/GameDebug.h"

namespace {

class BattleDemo : public vr::Component {
    VR_COMPONENT(BattleDemo, vr::Component)
public:
    static constexpr int mapId = 90;

    static void Describe(vr::TypeBuilder<BattleDemo>& t) { t.field("view", &BattleDemo::view); }

    vr::Handle<BattleDemoView> view;

protected:
    void start() override {
        Battle3DScene* scene = Battle3DScene::Create(mapId, nullptr);
        if (!scene) return; // said why
        auto* controller = vr::SceneObject::create("BattleDemoController")->addComponent<BattleDemoController>();
        scene->transform().setParent(&controller->transform());
        m_Controller = controller;
        m_Scene = scene;
        auto map = scene->LoadLocalData(mapId);
        m_MapLoaded = map != nullptr;
        CompareMapWithScene(*scene);

        BattleData data;
        data.level = 1;
        data.mapId = mapId;
        data.players.push_back({1, "Demo", BattleDemoController::playerRoleId});
        controller->onBattleFinish = [](const BattleResult& r) {
            GameDebug::Log("Battle demo over: " + std::string(r.win ? "win" : "lose"));
        };
        controller->Init(&data, data.players[0].playerId, scene, map.get(), nullptr);
        if (BattleDemoView* numbers = view.get()) {
            numbers->setCamera(scene->Camera());
            controller->setBattleListener(numbers);
        }
        if (BattleCamera* rig = scene->battleCamera()) rig->SetTargetPos(rig->transform().position());
        controller->StartDemo();
        controller->GameStart();
    }

    void onApplicationQuit() override {
        auto& out = vr::Engine::current().report()["battle"];
        if (BattleDemoController* controller = m_Controller.get()) out = controller->Report();
        out["mapLoaded"] = m_MapLoaded;
        out["mapMatchesScene"] = m_MapMatches;
        out["damageNumbers"] = view ? view->shown() : 0;
    }

private:
    // The shipped map file is what the level's own template would write.
    void CompareMapWithScene(Battle3DScene& scene) {
        auto file = vr::AssetDatabase::instance().load<vr::TextAsset>(Battle3DScene::MapDataPath(mapId));
        m_MapMatches = file && file->text == scene.GetSaveData();
    }

    vr::Handle<BattleDemoController> m_Controller;
    vr::Handle<Battle3DScene> m_Scene;
    bool m_MapLoaded = false;
    bool m_MapMatches = false;
};
VR_REGISTER_COMPONENT(BattleDemo);

} // namespace
