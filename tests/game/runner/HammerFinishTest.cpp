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

} // namespace
} // namespace runner_test
