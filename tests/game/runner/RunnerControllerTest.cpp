/*
 * Checks the level controller from its first scan to the end of a run. Init collects the player,
 * enemies, boss and win steps from the scene, GameStart sets the run going, and the outcome is
 * polled every tenth frame and handed to onBattleFinish. Tests that wait for a result therefore
 * run at least ten frames, usually a few more. The later tests follow the run record, which notes
 * how the run ended, and cover the collision layers and the screenshot key. Where a test loops,
 * each round destroys its level before the next is built.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/assets/AssetDatabase.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "game/runner/BossEntity.h"
#include "game/runner/EnemyEntity.h"
#include "game/runner/KillEnemyBattleResultChecker.h"
#include "game/runner/MActionStateType.h"
#include "game/runner/WinStepTrigger.h"
#include "game/runner/WinTriggerWidget.h"
#include "game/util/GameDebug.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

using Controller = RunnerFixture;

TEST_F(Controller, ScanSortsByExactClassAndSkipsInactiveObjects) {
    Build();
    auto* enemy = MakeOnLayer<EnemyEntity>("Enemy", {0, 0, 10});
    // The boss goes into its own slot, so the enemy list below still holds exactly one entry.
    auto* boss = MakeOnLayer<BossEntity>("Boss", {0, 0, 20});
    auto* step = MakeOnLayer<WinStepTrigger>("Widget", {0, 0, 30});
    auto* hidden = MakeOnLayer<EnemyEntity>("Enemy", {0, 0, 40});
    hidden->gameObject()->setActive(false);
    PlayerEntity* first = player;
    // Of the two players made in the usual way the later one is taken; the third, made with false,
    // is passed over.
    PlayerEntity* later = MakePlayer(&mover->transform());
    MakePlayer(&mover->transform(), false);
    Init();
    EXPECT_EQ(controller->me(), later);
    EXPECT_NE(controller->me(), first);
    ASSERT_EQ(controller->enemies().size(), 1u);
    EXPECT_EQ(controller->enemies()[0], enemy);
    EXPECT_EQ(controller->boss(), boss);
    // Init has filled the boss's health, although nothing here calls the boss's own Init.
    EXPECT_EQ(boss->hp(), boss->maxHp);
    ASSERT_EQ(controller->winSteps().size(), 1u);
    EXPECT_EQ(controller->winSteps()[0], step);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Controller, ResultScoresTheStatusAndTenPerAttack) {
    struct Case {
        float health;
        int attacks;
        // The statuses 0 to 3 are worth 10, 20, 30 and 50, and each attack adds 10. At health 0.8
        // with two attacks that gives 30 + 20 = 50.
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
        // The result can be asked for in the middle of a run, which is not yet won.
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
    // Starts three frames after a poll, so the win falls between two polls and has to wait seven
    // frames for the next.
    while (vr::Time::frameCount() % 10 != 3)
        frames(1);
    player->OnWinStep(2, nullptr);
    // Covers three polls, of which only the first may report.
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
    // No frame runs between the readings and the checks, so a reset of the track or the clock
    // would show directly.
    controller->GameStart();
    EXPECT_EQ(hud.starts, 1);
    EXPECT_FLOAT_EQ(mover->distanceTravelled(), travelled);
    EXPECT_FLOAT_EQ(controller->time(), clock);
}

TEST_F(Controller, LevelsWithoutPlayerTrackOrLogicItemsEndAtTheFirstPollLost) {
    enum Broken { noPlayer, noTrack, noLogicItems };
    for (Broken broken : {noPlayer, noTrack, noLogicItems}) {
        // Cleared each round, so the error expected below belongs to this broken level and not to
        // the one before.
        log.clear();
        Build(10, broken != noPlayer);
        // The player is moved under the items, away from the mover, and so has no track to run on.
        if (broken == noTrack) {
            player->gameObject()->destroy();
            player = MakePlayer(items);
        }
        // The items are removed and a new, bare scene component takes the place of the old one.
        if (broken == noLogicItems) {
            items->gameObject()->destroy();
            scene = vr::SceneObject::create("Bare", &controller->transform())->addComponent<MBattle3DScene>();
        }
        int reports = 0;
        // Starts as true, so the check for a loss can only pass if a report really came in.
        bool won = true;
        controller->onBattleFinish = [&](const BattleResult& r) {
            ++reports;
            won = r.win;
        };
        Init();
        EXPECT_FALSE(log.errors().empty()) << broken;
        controller->GameStart();
        // Twelve frames in a row are sure to contain a multiple of ten.
        frames(12);
        EXPECT_EQ(reports, 1) << broken;
        EXPECT_FALSE(won) << broken;
        controller->gameObject()->destroy();
        frames(1);
    }
}

TEST_F(Controller, TimeLeftNeverGoesNegativeAndEndsNothing) {
    Build(2);
    // The second number is the time limit, so level 2 has three seconds. Five seconds of play run
    // past it, and the game must still be going.
    config->levels = {LevelArche{1, 0}, LevelArche{2, 3}};
    Init();
    EXPECT_EQ(controller->timeLeft(), 3);
    controller->GameStart();
    frames(300);
    EXPECT_EQ(controller->timeLeft(), 0);
    EXPECT_EQ(controller->state(), BattleController::State_Gaming);
}

TEST_F(Controller, AMissingLevelRecordIsLoggedAndRunsWithoutLimit) {
    // Level 4 has no record in the list set below. The log then names the id looked for and the
    // length of the list, and the limit becomes 0.
    Build(4);
    config->levels = {LevelArche{1, 30}};
    Init();
    EXPECT_TRUE(log.contains("id:4   arr length:1"));
    EXPECT_EQ(controller->limitTime(), 0);
    EXPECT_TRUE(controller->me());
}

TEST_F(Controller, LayersAndMasksFollowTheNames) {
    // No level is built here: the layer functions are static and depend on the layer names alone.
    EXPECT_EQ(MBattleController::layerTriggerMask(), vr::Layers::mask("Enemy"));
    EXPECT_EQ(MBattleController::LayerWidgetMask(), vr::Layers::mask("Widget"));
    // A mask has one bit set, at the position of the layer's number.
    EXPECT_EQ(MBattleController::layerPlayerMask(), 1u << MBattleController::layerPlayer());
    EXPECT_GE(MBattleController::layerHammer(), 0);
    EXPECT_GE(MBattleController::layerGround(), 0);
}

TEST_F(Controller, TheListenerMustBeARunnerHud) {
    Build();
    Init();
    EXPECT_EQ(controller->IGameBattleController(), &hud);
    // Implements the general view only, so the controller must turn it down and keep no listener
    // at all.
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
    // Bodies on this layer still meet the ground but not each other, so they can land without the
    // cost of touching among themselves.
    EXPECT_FALSE(ignored("Ignore Raycast", "Ground"));
    EXPECT_TRUE(ignored("Ignore Raycast", "Ignore Raycast"));
    EXPECT_TRUE(ignored("Enemy", "Widget"));
    EXPECT_TRUE(ignored("Enemy", "Block"));
    EXPECT_TRUE(ignored("Enemy", "Ground"));
}

} // namespace
} // namespace runner_test

namespace runner_test {
namespace {

// The level keeps one record of the run: its first end stays, whatever comes after it.
TEST_F(RunnerFixture, TheRunRecordKeepsHowTheRunEndedFirst) {
    struct Case {
        const char* name;
        // Runs after Start() and reads `player` and `controller` through the fixture at that
        // moment, so it acts on the level of its own round.
        std::function<void()> end;
        const char* recorded;
        bool win;
        int multi, coins;
    };
    // Two calls are needed: a loss down to 0 leaves the player alive, and only a further loss from
    // 0 kills.
    auto die = [this] {
        player->UpdateHealth(0);
        player->UpdateHealth(-1);
    };
    const std::vector<Case> cases = {
        {"death, and a late win changes nothing",
         [&] {
             die();
             // Lets the death take effect before the win arrives, so the two do not fall in the
             // same frame.
             frames(2);
             player->OnWinStep(5, nullptr);
         },
         "death", false, 0, 0},
        {"the boss's death", [this] { player->OnWinStep(1, nullptr); }, "boss", true, 1, 0},
        {"a finish step pays ten coins a multiple",
         [this] {
             // Placed far down the track so that the player does not reach it by itself. Ten coins
             // times 3 gives the 30 expected, while the wins without a step object pay nothing.
             auto* step = MakeOnLayer<WinStepTrigger>("Widget", {0, 0, 280});
             step->multi = 3;
             player->OnWinStep(step->multi, step);
         },
         "step", true, 3, 30},
        {"the hammer blow, then a death",
         [&] {
             controller->CheckWinStep();
             die();
         },
         "hammer", true, 1, 0},
    };
    for (const Case& c : cases) {
        Start();
        EXPECT_FALSE(controller->runRecord().ended()) << c.name;
        c.end();
        // Long enough to include a poll, which is what stamps endFrame; hence the multiple of ten
        // below.
        frames(12);
        const RunRecord& r = controller->runRecord();
        EXPECT_EQ(r.end, c.recorded) << c.name;
        EXPECT_EQ(r.win, c.win) << c.name;
        EXPECT_EQ(r.multi, c.multi) << c.name;
        EXPECT_EQ(r.coins, c.coins) << c.name;
        // The frame the level reported its result on.
        EXPECT_GT(r.endFrame, 0) << c.name;
        EXPECT_EQ(r.endFrame % 10, 0) << c.name;
        controller->gameObject()->destroy();
        frames(1);
    }
}

TEST_F(RunnerFixture, ThePathEndWinsAtTheBestStepClearedAndCountsFeverFills) {
    Build();
    // A track of six units, about a second at the starting speed, so the 90 frames below run past
    // its end.
    mover->waypoints = {{0, 0, 0}, {0, 0, 6}};
    MakeOnLayer<WinStepTrigger>("Widget", {0, 0, 3})->multi = 4;
    // A tower mark beside the track, behind the end: a step too, but nobody clears it.
    MakeOnLayer<WinStepTrigger>("Widget", {6, 0, 2})->multi = 9;
    Init();
    controller->GameStart();
    // A fill counts when the meter becomes full, not while it stays full: 1, 1, 0, 1 makes two.
    player->UpdateFever(1);
    player->UpdateFever(1); // still the same fill
    player->UpdateFever(0);
    player->UpdateFever(1);
    frames(90);
    const RunRecord& r = controller->runRecord();
    EXPECT_EQ(r.end, "path");
    EXPECT_TRUE(r.win);
    // The step at z = 3 with 4 is cleared; the 9 beside the track must not count, and 4 * 10 gives
    // the 40 coins.
    EXPECT_EQ(r.stepReached, 4);
    EXPECT_EQ(r.multi, 4);
    EXPECT_EQ(r.coins, 40);
    EXPECT_EQ(r.feverFills, 2);
}

// The S key takes one screenshot a press, and only in a developer run (log output asked for).
TEST_F(RunnerFixture, TheScreenshotKeyTakesOneShotAPressInDeveloperRunsOnly) {
    // Shots go beside the resource root: a scratch one here, put back however the test ends.
    struct ScratchRoot {
        // Members are initialised before the constructor body runs, so this still reads the old
        // root.
        std::filesystem::path root = vr::AssetDatabase::instance().root();
        // The process id keeps test runs going on at the same time out of each other's
        // directories.
        std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("vitalrun-shots-" + std::to_string(::getpid()));
        bool developer = GameDebug::InfoEnabled();
        ScratchRoot() { vr::AssetDatabase::instance().setRoot(dir / "assets"); }
        // Also runs when an assertion leaves the test early, so later tests find the old root and
        // log setting.
        ~ScratchRoot() {
            GameDebug::SetInfoEnabled(developer);
            vr::AssetDatabase::instance().setRoot(root);
            std::filesystem::remove_all(dir);
        }
    } scratch;
    Start();
    // Counts the log lines that report a finished shot; the files themselves are not looked at.
    auto shots = [&] {
        const auto lines = log.all();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("截屏完成") != std::string::npos; });
    };
    // Holds the key for `held` frames, then runs one with it up so that the next call counts as a
    // new press.
    auto press = [&](int held) {
        vr::Input::instance().setKey(vr::Key::S, true);
        frames(held);
        vr::Input::instance().setKey(vr::Key::S, false);
        frames(1);
    };
    GameDebug::SetInfoEnabled(false);
    press(5);
    EXPECT_EQ(shots(), 0);
    GameDebug::SetInfoEnabled(true);
    // A hold of thirty frames and a tap of one give one shot each.
    press(30);
    press(1);
    EXPECT_EQ(shots(), 2);
}

// A player holding the hammer or facing a standing boss at the track's end waits for its own
// blow: the end stops it and decides nothing.
TEST_F(RunnerFixture, ThePathEndLeavesAHammerOrABossFightUndecided) {
    for (const char* held : {"Hammer", "Boss"}) {
        Build();
        mover->waypoints = {{0, 0, 0}, {0, 0, 3}};
        vr::Collider* col = nullptr;
        if (std::string(held) == "Hammer") {
            vr::SceneObject* hammer = vr::SceneObject::create("Hammer", items);
            hammer->setLayer(vr::Layers::nameToLayer("Hammer"));
            col = hammer->addComponent<vr::BoxCollider>();
        } else {
            // Stands far beyond the end of the three-unit track, so the contact comes from the
            // direct call below and not from running into it.
            auto* boss = MakeOnLayer<BossEntity>("Boss", {0, 0, 50});
            // Long enough that the boss does not strike during the test, which could end the run
            // by itself.
            boss->attackInterval = 1000;
            col = boss->gameObject()->getComponent<vr::BoxCollider>();
        }
        Init();
        controller->GameStart();
        frames(2);
        player->OnTriggerEnemy(*col);
        player->ContinueMove(); // as if the track ran on to its end regardless
        // One second, enough for the three units at the starting speed, so the mover has come to
        // the end.
        frames(60);
        EXPECT_FALSE(mover->isPlaying()) << held;
        EXPECT_FALSE(player->win()) << held;
        EXPECT_FALSE(controller->runRecord().ended()) << held;
        controller->gameObject()->destroy();
        frames(1);
    }
}

} // namespace
} // namespace runner_test
