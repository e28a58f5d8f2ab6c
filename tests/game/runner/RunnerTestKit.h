/*
 * Assembles a runner level from hand-made objects, so the controller and player can be tested
 * without the real HUD or a loaded scene. The work goes in a fixed order: Build creates the
 * objects and fills the fixture's pointers, Init hands them to the controller and attaches the
 * recording HUD, and GameStart sets the level going. Start does all of this and runs two frames.
 * What the level reports then collects in RecordingHud for the test to read.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/PathMover.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/battle/ActionState.h"
#include "game/role/ZRoleCtrl.h"
#include "game/runner/GameBattleData.h"
#include "game/runner/IMBattleController.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MBattleDataConfig.h"
#include "game/runner/PlayerEntity.h"
#include "tests/support/LogCapture.h"

namespace runner_test {

// A HUD that writes down what the level told it.
class RecordingHud : public IMBattleController {
public:
    // Tests get no number widget, whatever is asked for.
    NumInfoUi* AddNumInfo(int, vr::Transform*, vr::Vector3, bool, vr::Vector3, bool) override { return nullptr; }
    void OnBattleStart() override { ++starts; }
    // Just the weight is kept, so values reported for different entities end up in one list in
    // call order.
    void UpdateHealth(RoleEntity*, float weight) override { healths.push_back(weight); }
    void HidePlayerInfo(RoleEntity*) override { ++hides; }
    void OnTimeOut() override {}
    void OnTriggerBoss() override { ++bossTriggers; }
    // Each change is stored with its sign and not added up: 10 and then -7 are kept as two
    // entries.
    void AddHealthValue(int value) override { toasts.push_back(value); }

    int starts = 0, hides = 0, bossTriggers = 0;
    std::vector<float> healths;
    std::vector<int> toasts;
};

// A headless engine and a runner level: controller > scene > logic items > track (a 300 m
// path along +z) > player with four status models; the corner markers at x -2.5..2.5.
class RunnerFixture : public ::testing::Test {
protected:
    vr::Engine engine;
    vr::test::LogCapture log;
    RecordingHud hud;
    // These pointers are not owned and stay null until Build has run.
    MBattleController* controller = nullptr;
    MBattle3DScene* scene = nullptr;
    MBattleDataConfig* config = nullptr;
    vr::Transform* items = nullptr;
    vr::PathMover* mover = nullptr;
    PlayerEntity* player = nullptr;
    // Overwritten by each MakePlayer call, so it refers to the player made last.
    ZRoleCtrl* models[4] = {};

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame();
    }

    // Builds the level; `level` is the level number the battle data carries.
    void Build(int level = 10, bool withPlayer = true) {
        // Nothing here reaches the controller yet, so a test can still change the config, the path
        // or the items between Build and Init.
        controller = vr::SceneObject::create("Controller")->addComponent<MBattleController>();
        config = vr::SceneObject::create("Config")->addComponent<MBattleDataConfig>();
        vr::SceneObject* root = vr::SceneObject::create("Scene", &controller->transform());
        items = &vr::SceneObject::create("逻辑物件", &root->transform())->transform();
        scene = root->addComponent<MBattle3DScene>();
        scene->leftDown = &vr::SceneObject::create("leftDown", &root->transform())->transform();
        scene->rightTop = &vr::SceneObject::create("rightTop", &root->transform())->transform();
        scene->leftDown->setLocalPosition({-2.5f, 0, 0});
        scene->rightTop->setLocalPosition({2.5f, 0, 300});
        vr::SceneObject* track = vr::SceneObject::create("Track", items);
        mover = track->addComponent<vr::PathMover>();
        mover->waypoints = {{0, 0, 0}, {0, 0, 300}};
        mover->pathType = vr::PathType::Linear;
        mover->autoPlay = false;
        mover->speedBased = true;
        // Without a player the pointer stays null, and StateId must not be called.
        if (withPlayer) player = MakePlayer(&track->transform());
        data.level = level;
        data.mapId = 90;
    }

    PlayerEntity* MakePlayer(vr::Transform* parent, bool active = true) {
        vr::SceneObject* o = vr::SceneObject::create("Player", parent);
        // Set before the first component is added, so an inactive player receives its components
        // while switched off.
        o->setActive(active);
        auto* capsule = o->addComponent<vr::CapsuleCollider>();
        capsule->setCenter({0, 0.9f, 0});
        auto* p = o->addComponent<PlayerEntity>();
        // Listed in the order of the assignments below, from sickModel to invincibleModel.
        const char* names[] = {"Sick", "Subhealthy", "Healthy", "Invincible"};
        for (int i = 0; i < 4; ++i)
            models[i] = vr::SceneObject::create(names[i], &o->transform())->addComponent<ZRoleCtrl>();
        p->sickModel = models[0];
        p->subhealthModel = models[1];
        p->healthModel = models[2];
        p->invincibleModel = models[3];
        return p;
    }

    // Build must come first. The controller is given the address of `data`, and the recorder is
    // attached after InitBattle, so calls made during InitBattle are not recorded.
    void Init() {
        controller->InitBattle(&data, 1, scene, nullptr, config);
        controller->setBattleListener(&hud);
    }

    // Built, initialised and started, running (idle comes first, then run).
    void Start(int level = 10) {
        Build(level);
        Init();
        controller->GameStart();
        frames(2);
    }

    int StateId() const {
        // Having no current action is reported as 0, so a test can compare the result without a
        // null check of its own.
        const ActionState* a = player->curAction();
        return a ? a->stateId() : 0;
    }

    // An object with a trigger box on `layer`, at `pos` in world space, carrying T.
    template <class T> T* MakeOnLayer(const char* layer, vr::Vector3 pos, const char* name = "Thing") {
        // Layer, position and trigger box are in place before T is added, so T finds them from its
        // first moment. Parenting comes before setPosition, which keeps `pos` a world position
        // even if the items object is moved.
        vr::SceneObject* o = vr::SceneObject::create(name, items);
        o->setLayer(vr::Layers::nameToLayer(layer));
        o->transform().setPosition(pos);
        o->addComponent<vr::BoxCollider>()->setIsTrigger(true);
        return o->addComponent<T>();
    }

    GameBattleData data;
};

} // namespace runner_test
