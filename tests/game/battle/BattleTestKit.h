#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/battle/Battle3DScene.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleData.h"
#include "game/battle/RoleEntity.h"
#include "tests/support/LogCapture.h"

namespace battle_test {

// A controller whose battle is decided when told, reporting how often it finished.
class DecidedController : public BattleController {
    VR_COMPONENT(DecidedController, BattleController)
public:
    bool decided = false;
    int results = 0;
    bool battleFinished() const override { return decided; }
    void Track(ViewEntity* e) { m_AllEntities.emplace_back(e); }
    std::optional<BattleResult> GetBattleResult() override {
        ++results;
        BattleResult r;
        r.mapId = mapId();
        r.win = true;
        return r;
    }
};

// The plainest character: the base's behaviour only.
class PlainRole : public RoleEntity {
    VR_COMPONENT(PlainRole, RoleEntity)
};
class OtherRole : public PlainRole {
    VR_COMPONENT(OtherRole, PlainRole)
};

// A headless engine, a level scene with its corner markers at x 0..10, z 0..40 under the
// scene root, and a controller above it.
class BattleFixture : public ::testing::Test {
protected:
    vr::Engine engine;
    vr::test::LogCapture log;

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame();
    }
    static Battle3DScene* MakeScene(vr::Vector3 rootAt = vr::Vector3(0.f), bool markers = true) {
        vr::SceneObject* root = vr::SceneObject::create("Scene");
        root->transform().setPosition(rootAt);
        auto* scene = root->addComponent<Battle3DScene>();
        if (markers) {
            scene->leftDown = &vr::SceneObject::create("leftDown", &root->transform())->transform();
            scene->rightTop = &vr::SceneObject::create("rightTop", &root->transform())->transform();
            scene->rightTop->setLocalPosition({10, 0, 40});
        }
        return scene;
    }
    template <class C = DecidedController> static C* MakeController(Battle3DScene* scene) {
        C* controller = vr::SceneObject::create("Controller")->addComponent<C>();
        if (scene) scene->transform().setParent(&controller->transform());
        BattleData data;
        data.level = 3;
        data.mapId = 7;
        controller->Init(&data, 42, scene, nullptr, nullptr);
        return controller;
    }
};

} // namespace battle_test
