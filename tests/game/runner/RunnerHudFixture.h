/*
 * Puts the runner HUD into a headless game that tests advance frame by frame. The RunnerHud
 * constructor prepares screen, event system, navigation root, host and data folder; Open then
 * loads a TestRunnerDisplay, gives it a level table and battle data, and runs frames until the HUD
 * can be used. The display supplies its own small track in place of a loaded scene. hud(),
 * controller() and player() follow the display opened last. Host, data folder and time scale are
 * set through static calls, so the destructor puts them back for the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/animation/PathMover.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/DataPaths.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/IBattleMainUI.h"
#include "game/nav/ViewControllerNav.h"
#include "game/role/ZRoleCtrl.h"
#include "game/runner/GameBattleData.h"
#include "game/runner/IMBattleUI.h"
#include "game/runner/IMBattleUiViewController.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MBattleDataConfig.h"
#include "game/runner/MBattleMainUI.h"
#include "game/runner/MBattleSceneViewController.h"
#include "game/runner/PlayerEntity.h"
#include "game/sdk/AnalyticsLog.h"
#include "tests/game/battle/HudFixture.h"
#include "tests/support/LogCapture.h"

namespace runner_hud_test {

// The runner display on a small track made here: scene > logic items > a 300 m path > the
// player with its four status models, and an enemy beside it.
class TestRunnerDisplay : public MBattleSceneViewController {
    VR_COMPONENT(TestRunnerDisplay, MBattleSceneViewController)
public:
    // The two corner markers span 5 units across and 300 along z, the same z range as the two
    // waypoints, so the bounds and the path describe one track. Everything hangs under the
    // display's own transform.
    Battle3DScene* GenBattle3DScene() override {
        vr::SceneObject* root = vr::SceneObject::create("Scene", &transform());
        vr::Transform* items = &vr::SceneObject::create("逻辑物件", &root->transform())->transform();
        auto* scene = root->addComponent<MBattle3DScene>();
        scene->leftDown = &vr::SceneObject::create("leftDown", &root->transform())->transform();
        scene->rightTop = &vr::SceneObject::create("rightTop", &root->transform())->transform();
        scene->leftDown->setLocalPosition({-2.5f, 0, 0});
        scene->rightTop->setLocalPosition({2.5f, 0, 300});
        vr::SceneObject* track = vr::SceneObject::create("Track", items);
        auto* mover = track->addComponent<vr::PathMover>();
        mover->waypoints = {{0, 0, 0}, {0, 0, 300}};
        mover->pathType = vr::PathType::Linear;
        mover->autoPlay = false;
        mover->speedBased = true;
        vr::SceneObject* o = vr::SceneObject::create("Player", &track->transform());
        o->addComponent<vr::CapsuleCollider>()->setCenter({0, 0.9f, 0});
        auto* p = o->addComponent<PlayerEntity>();
        // The order must match the four assignments below: index 0 becomes sickModel, index 3
        // invincibleModel.
        const char* names[] = {"Sick", "Subhealthy", "Healthy", "Invincible"};
        ZRoleCtrl* models[4];
        for (int i = 0; i < 4; ++i)
            models[i] = vr::SceneObject::create(names[i], &o->transform())->addComponent<ZRoleCtrl>();
        p->sickModel = models[0];
        p->subhealthModel = models[1];
        p->healthModel = models[2];
        p->invincibleModel = models[3];
        return scene;
    }

protected:
    // Gives no map record for any id, so the map number 90 that Open sets needs no data behind it.
    std::unique_ptr<BattleMapData> LoadMapRecord(Battle3DScene&, int) override { return nullptr; }
};

// Stands in for the HUD's display: writes down the steering it was given.
class RecordingSteering : public IBattleMainUI, public IMBattleUI {
public:
    void OnClickGoBack() override {}
    void OnClickRestart() override {}
    void OnClickLevelList() override {}
    void OnClickAdSkipLevel() override {}
    void OnClickSetting() override {}
    // Offsets are kept in call order, so a test can check both how many arrived and what they
    // were.
    void OnOptMove(vr::Vector2 offset) override { moves.push_back(offset); }
    void OnOptStay(vr::Vector2) override {}
    void OnOptStop() override { ++stops; }
    void OnOptSkill() override {}
    void OnOptAttack() override { ++attacks; }

    std::vector<vr::Vector2> moves;
    int stops = 0, attacks = 0;
};

// A headless engine on a screen of the given size, the game's resources, a root stack, a
// fake host and a fresh data folder for the analytics file.
class RunnerHud : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the host outlives the engine declared after it.
    hud_test::FakeHost host;
    vr::Engine engine;
    vr::test::LogCapture log;
    ViewControllerNav* root = nullptr;
    std::filesystem::path dataDir;

    RunnerHud() {
        const char* assets = std::getenv("VITALRUN_ASSETS");
        vr::AssetDatabase::instance().setRoot(assets ? assets : "assets");
        Screen(540, 960);
        vr::SceneObject::create("EventSystem")->addComponent<vr::EventSystem>();
        root = vr::SceneObject::create("Root")->addComponent<ViewControllerNav>();
        IBattleGameHost::set(&host);
        // The folder carries the running test's name, and is emptied first so that lines left by
        // an aborted run cannot add to a test's count.
        dataDir = std::filesystem::temp_directory_path() /
                  ("runner_hud_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        vr::DataPaths::setDataDir(dataDir);
        AnalyticsLog::Reset();
        engine.frame();
    }
    // The data folder setting is cleared before the folder is deleted. The time scale matters when
    // a test stops early inside a pause: a scale of 0 would freeze the next test's clock.
    ~RunnerHud() override {
        IBattleGameHost::set(nullptr);
        vr::DataPaths::setDataDir({});
        std::filesystem::remove_all(dataDir);
        vr::Time::setTimeScale(1);
    }

    static void Screen(int w, int h) { vr::Renderer::current().setHeadlessScreenSize(w, h); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame();
    }
    // Counts 60 frames to the second, so 1.5 gives 90. Adding 0.5 rounds to the nearest frame;
    // plain truncation would lose one when the product falls just below a whole number.
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }

    // Opens level `level` and waits until its HUD is at home; `limitTime` > 0 gives it a clock.
    TestRunnerDisplay* Open(int level = 10, int limitTime = 0) {
        auto data = std::make_unique<GameBattleData>();
        data->level = level;
        data->mapId = 90;
        display = root->LoadDisplay<TestRunnerDisplay>();
        auto* config = display->gameObject()->getComponent<MBattleDataConfig>();
        // A config already on the object is reused and emptied, so its rows are not doubled.
        if (!config) config = display->gameObject()->addComponent<MBattleDataConfig>();
        config->levels.clear();
        // Every level up to the opened one gets a row, and just the last carries the limit:
        // Open(10, 30) gives levels 1 to 9 a limit of 0 and level 10 a limit of 30. The table has
        // to be filled before Init.
        for (int l = 1; l <= level; ++l)
            config->levels.push_back({l, l == level ? limitTime : 0});
        display->Init(std::move(data));
        seconds(1.5f);
        return display;
    }

    // Null until Open has run; controller() and player() pass a null on in the same way.
    MBattleMainUI* hud() const { return display ? display->ui() : nullptr; }
    MBattleController* controller() const { return display ? display->mBattleController() : nullptr; }
    PlayerEntity* player() const { return controller() ? controller()->me() : nullptr; }

    // Not owned here. A second Open overwrites it, so pointers taken from hud() earlier belong to
    // the previous display.
    TestRunnerDisplay* display = nullptr;
};

} // namespace runner_hud_test
