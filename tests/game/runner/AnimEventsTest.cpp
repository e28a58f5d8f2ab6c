#include "game/runner/AnimActionEvent.h"
#include "game/runner/MActionStateType.h"
#include "game/runner/WinStepTrigger.h"
#include "game/runner/WinTriggerWidget.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

using AnimEvents = RunnerFixture;

TEST(CoughVolume, LoudWhenSickSilentFromHalfHealthNeverNegative) {
    struct Case {
        float health, max, volume;
    };
    for (const Case& c :
         {Case{0, 1, 1}, Case{0.25f, 1, 0.5f}, Case{0.5f, 1, 0}, Case{1, 1, 0}, Case{0.5f, 2, 0.5f}, Case{0, 0, 0}})
        EXPECT_FLOAT_EQ(AnimActionEvent::CoughVolume(c.health, c.max), c.volume) << c.health << "/" << c.max;
}

// The blow launches the widget; a second and a half later the step it reached pays.
TEST_F(AnimEvents, TheHammerBlowWinsAtTheHighestStepTheWidgetReached) {
    Build();
    auto* widget = MakeOnLayer<WinTriggerWidget>("Widget", {0, 0, 50});
    widget->forceFactor = 17; // about 10 m up at full health
    const float heights[] = {0.5f, 1.5f, 40.f};
    for (int i = 0; i < 3; ++i) {
        auto* step = MakeOnLayer<WinStepTrigger>("Widget", {0, heights[i], 60});
        step->multi = i + 2;
    }
    Init();
    controller->GameStart();
    frames(2);
    auto* events = player->rc()->gameObject()->addComponent<AnimActionEvent>();
    player->UpdateHealth(1.0f);
    events->OnHit();
    EXPECT_TRUE(widget->hit());
    frames(100);
    EXPECT_GT(widget->peakY(), 1.5f);
    EXPECT_LT(widget->peakY(), 40.f);
    EXPECT_TRUE(player->win());
    EXPECT_EQ(player->multi(), 3);
}

// Without a tap, without a widget and without the clip's hit event, the hammer still ends
// the run: held five seconds it strikes by itself, and the blow wins at x1.
TEST_F(AnimEvents, AHammerHeldAndNeverStruckStillEndsTheRun) {
    Start();
    vr::SceneObject* hammer = vr::SceneObject::create("Hammer", items);
    hammer->setLayer(vr::Layers::nameToLayer("Hammer"));
    player->OnTriggerEnemy(*hammer->addComponent<vr::BoxCollider>());
    frames(4 * 60);
    EXPECT_EQ(StateId(), MActionStateType::grab);
    frames(6 * 60);
    EXPECT_TRUE(player->win());
    EXPECT_EQ(player->multi(), 1);
    EXPECT_EQ(controller->runRecord().end, "hammer");
}

TEST_F(AnimEvents, ThePathEndWinsAtTheBestStepPassedUnlessTheRunIsDecided) {
    Build();
    mover->waypoints = {{0, 0, 0}, {0, 0, 6}};
    MakeOnLayer<WinStepTrigger>("Widget", {0, 0, 3})->multi = 4;
    MakeOnLayer<WinStepTrigger>("Widget", {0, 0, 30})->multi = 9; // never reached
    Init();
    controller->GameStart();
    frames(90);
    EXPECT_TRUE(player->win());
    EXPECT_EQ(player->multi(), 4);
    EXPECT_FALSE(mover->isPlaying());
}

// Leaving a level while its delayed calls and coins are under way.
TEST_F(AnimEvents, LeavingMidFeverMidCoinsMidDieIsSafe) {
    Start();
    player->UpdateFever(1);
    player->PlayCoinAnim(30, player->transform().position());
    player->UpdateHealth(0);
    player->UpdateHealth(-1);
    frames(1);
    controller->gameObject()->destroy();
    frames(200);
    EXPECT_TRUE(log.errors().empty());
}

} // namespace
} // namespace runner_test
