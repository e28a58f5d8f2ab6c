#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "game/runner/WinStepTrigger.h"
#include "game/runner/WinTriggerWidget.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

class HammerFinish : public RunnerFixture {
protected:
    vr::SceneObject* tower = nullptr;

    // A level ending at the high striker, started, the player at `health`.
    void StartAtTheTower(float health) {
        if (controller) controller->gameObject()->destroy();
        Build();
        auto tpl = vr::AssetDatabase::instance().load<vr::Template>("Scene/Battle/Finish/HammerTower");
        ASSERT_TRUE(tpl);
        tower = tpl->instantiate(items);
        tower->transform().setPosition({0, 0, 40});
        Init();
        controller->GameStart();
        frames(2);
        player->UpdateHealth(health);
    }
};

// The blow launches the puck higher the healthier the player; the run ends at the highest mark
// the puck reached, and full health rings the bell.
TEST_F(HammerFinish, TheMarkReachedByHealth) {
    struct Case {
        float health;
        int multi;
    };
    const Case cases[] = {{0.1f, 1}, {0.3f, 1}, {0.5f, 3}, {0.7f, 6}, {0.9f, 10}, {1.0f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        StartAtTheTower(c.health);
        ASSERT_EQ(controller->winSteps().size(), 10u);
        WinTriggerWidget* puck = controller->winTriggerWidget();
        ASSERT_TRUE(puck);
        puck->OnHit(player);
        frames(120);
        controller->CheckWinStep();
        frames(2);
        EXPECT_TRUE(player->win());
        EXPECT_EQ(player->multi(), c.multi) << "peak " << puck->peakY();
        if (c.health == 1.0f) {
            EXPECT_GE(puck->peakY(), tower->transform().find("Bell")->position().y) << "rings the bell";
        }
    }
    EXPECT_TRUE(log.errors().empty());
}

// Running into the stand past the finish line grabs the hammer.
TEST_F(HammerFinish, RunningIntoTheStandGrabsTheHammer) {
    StartAtTheTower(0.5f);
    player->gameObject()->setLayer(vr::Layers::nameToLayer("Player"));
    player->OnWinParepare();
    for (int i = 0; i < 600 && !player->hammer(); ++i)
        frames(1);
    ASSERT_TRUE(player->hammer()) << "at z " << player->transform().position().z;
    EXPECT_LT(player->transform().position().z, 40.f) << "grabbed at the stand, before the tower";
}

// The same on the demo level with the real player (its solid capsule on a kinematic body).
TEST(HammerFinishLevel, TheTemplatePlayerGrabsTheHammer) {
    vr::Engine engine;
    auto level = vr::AssetDatabase::instance().load<vr::Template>("Demo/RunnerLevel");
    auto tower = vr::AssetDatabase::instance().load<vr::Template>("Scene/Battle/Finish/HammerTower");
    ASSERT_TRUE(level && tower);
    auto* controller = vr::SceneObject::create("Controller")->addComponent<MBattleController>();
    auto* config = controller->gameObject()->addComponent<MBattleDataConfig>();
    auto* scene = level->instantiate(&controller->transform())->getComponentDerived<MBattle3DScene>();
    vr::Transform* items = scene->transform().find("逻辑物件");
    ASSERT_TRUE(items);
    if (vr::Transform* enemies = items->find("Enemies")) enemies->gameObject()->destroyNow();
    tower->instantiate(items)->transform().setPosition({0, 0, 30});
    GameBattleData data;
    data.level = 6;
    data.mapId = 91;
    controller->InitBattle(&data, 1, scene, nullptr, config);
    controller->GameStart();
    PlayerEntity* player = controller->me();
    ASSERT_TRUE(player);
    for (int i = 0; i < 600 && !player->hammer(); ++i)
        engine.frame();
    ASSERT_TRUE(player->hammer()) << "at z " << player->transform().position().z;
}

} // namespace
} // namespace runner_test
