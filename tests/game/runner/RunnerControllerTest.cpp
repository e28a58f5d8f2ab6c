#include "engine/physics/Physics.h"
#include "game/runner/BossEntity.h"
#include "game/runner/EnemyEntity.h"
#include "game/runner/KillEnemyBattleResultChecker.h"
#include "game/runner/MActionStateType.h"
#include "game/runner/WinStepTrigger.h"
#include "game/runner/WinTriggerWidget.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

using Controller = RunnerFixture;

TEST_F(Controller, ScanSortsByExactClassAndSkipsInactiveObjects) {
    Build();
    auto* enemy = MakeOnLayer<EnemyEntity>("Enemy", {0, 0, 10});
    auto* boss = MakeOnLayer<BossEntity>("Boss", {0, 0, 20});
    auto* step = MakeOnLayer<WinStepTrigger>("Widget", {0, 0, 30});
    auto* hidden = MakeOnLayer<EnemyEntity>("Enemy", {0, 0, 40});
    hidden->gameObject()->setActive(false);
    PlayerEntity* first = player;
    PlayerEntity* later = MakePlayer(&mover->transform());
    MakePlayer(&mover->transform(), false);
    Init();
    EXPECT_EQ(controller->me(), later);
    EXPECT_NE(controller->me(), first);
    ASSERT_EQ(controller->enemies().size(), 1u);
    EXPECT_EQ(controller->enemies()[0], enemy);
    EXPECT_EQ(controller->boss(), boss);
    EXPECT_EQ(boss->hp(), boss->maxHp);
    ASSERT_EQ(controller->winSteps().size(), 1u);
    EXPECT_EQ(controller->winSteps()[0], step);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Controller, ResultScoresTheStatusAndTenPerAttack) {
    struct Case {
        float health;
        int attacks;
        float score;
    };
    for (const Case& c : {Case{0.1f, 3, 40}, Case{0.5f, 0, 20}, Case{0.8f, 2, 50}, Case{1.0f, 1, 60}}) {
        Start();
        player->UpdateHealth(c.health);
        player->attackCount = c.attacks;
        const auto result = controller->GetBattleResult();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->score, c.score) << c.health;
        EXPECT_EQ(result->star, 3);
        EXPECT_EQ(result->mapId, 90);
        EXPECT_FALSE(result->win);
        controller->gameObject()->destroy();
        frames(1);
    }
}

TEST_F(Controller, AWinIsReportedOnTheNextTenthFrameAndOnlyOnce) {
    Start();
    int reports = 0;
    BattleResult last;
    controller->onBattleFinish = [&](const BattleResult& r) {
        ++reports;
        last = r;
    };
    while (vr::Time::frameCount() % 10 != 3)
        frames(1);
    player->OnWinStep(2, nullptr);
    frames(30);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(last.win);
    EXPECT_EQ(controller->state(), BattleController::State_End);
    EXPECT_EQ(player->multi(), 2);
}

TEST_F(Controller, ASecondStartChangesNothing) {
    Start();
    frames(60);
    const float travelled = mover->distanceTravelled();
    const float clock = controller->time();
    controller->GameStart();
    EXPECT_EQ(hud.starts, 1);
    EXPECT_FLOAT_EQ(mover->distanceTravelled(), travelled);
    EXPECT_FLOAT_EQ(controller->time(), clock);
}

TEST_F(Controller, LevelsWithoutPlayerTrackOrLogicItemsEndAtTheFirstPollLost) {
    enum Broken { noPlayer, noTrack, noLogicItems };
    for (Broken broken : {noPlayer, noTrack, noLogicItems}) {
        log.clear();
        Build(10, broken != noPlayer);
        if (broken == noTrack) {
            player->gameObject()->destroy();
            player = MakePlayer(items);
        }
        if (broken == noLogicItems) {
            items->gameObject()->destroy();
            scene = vr::SceneObject::create("Bare", &controller->transform())->addComponent<MBattle3DScene>();
        }
        int reports = 0;
        bool won = true;
        controller->onBattleFinish = [&](const BattleResult& r) {
            ++reports;
            won = r.win;
        };
        Init();
        EXPECT_FALSE(log.errors().empty()) << broken;
        controller->GameStart();
        frames(12);
        EXPECT_EQ(reports, 1) << broken;
        EXPECT_FALSE(won) << broken;
        controller->gameObject()->destroy();
        frames(1);
    }
}

TEST_F(Controller, TimeLeftNeverGoesNegativeAndEndsNothing) {
    Build(2);
    config->levels = {LevelArche{1, 0}, LevelArche{2, 3}};
    Init();
    EXPECT_EQ(controller->timeLeft(), 3);
    controller->GameStart();
    frames(300);
    EXPECT_EQ(controller->timeLeft(), 0);
    EXPECT_EQ(controller->state(), BattleController::State_Gaming);
}

TEST_F(Controller, AMissingLevelRecordIsLoggedAndRunsWithoutLimit) {
    Build(4);
    config->levels = {LevelArche{1, 30}};
    Init();
    EXPECT_TRUE(log.contains("id:4   arr length:1"));
    EXPECT_EQ(controller->limitTime(), 0);
    EXPECT_TRUE(controller->me());
}

TEST_F(Controller, LayersAndMasksFollowTheNames) {
    EXPECT_EQ(MBattleController::layerTriggerMask(), vr::Layers::mask("Enemy"));
    EXPECT_EQ(MBattleController::LayerWidgetMask(), vr::Layers::mask("Widget"));
    EXPECT_EQ(MBattleController::layerPlayerMask(), 1u << MBattleController::layerPlayer());
    EXPECT_GE(MBattleController::layerHammer(), 0);
    EXPECT_GE(MBattleController::layerGround(), 0);
}

TEST_F(Controller, TheListenerMustBeARunnerHud) {
    Build();
    Init();
    EXPECT_EQ(controller->IGameBattleController(), &hud);
    struct PlainView : IBattleControllerView {
        NumInfoUi* AddNumInfo(int, vr::Transform*, vr::Vector3, bool, vr::Vector3, bool) override { return nullptr; }
    } plain;
    controller->setBattleListener(&plain);
    EXPECT_EQ(controller->battleListener(), nullptr);
}

} // namespace
} // namespace runner_test

namespace runner_test {
namespace {

// Pairs no rule reads are left out of the physics work; the player's, and the fallen bodies'
// landings, stay.
TEST_F(RunnerFixture, TheLevelLeavesOutOnlyThePairsNoRuleReads) {
    Build();
    Init();
    auto ignored = [](const char* a, const char* b) {
        return vr::Physics::getIgnoreLayerCollision(vr::Layers::nameToLayer(a), vr::Layers::nameToLayer(b));
    };
    for (const char* other : {"Enemy", "Widget", "Block", "Boss", "Hammer", "Ground", "Default"})
        EXPECT_FALSE(ignored("Player", other)) << other;
    EXPECT_FALSE(ignored("Ignore Raycast", "Ground"));
    EXPECT_TRUE(ignored("Ignore Raycast", "Ignore Raycast"));
    EXPECT_TRUE(ignored("Enemy", "Widget"));
    EXPECT_TRUE(ignored("Enemy", "Block"));
    EXPECT_TRUE(ignored("Enemy", "Ground"));
}

} // namespace
} // namespace runner_test
