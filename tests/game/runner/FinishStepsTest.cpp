#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "game/battle/ColliderTrigger.h"
#include "game/runner/EndDoor.h"
#include "game/runner/StairWay.h"
#include "game/runner/TestingObjs.h"
#include "game/runner/TestingRunningAnim.h"
#include "game/runner/TestingVitalCapacityAnim.h"
#include "game/runner/TestingWeightliftingAnim.h"
#include "game/runner/WinStepTrigger.h"
#include "game/runner/WinTriggerWidget.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

class FinishSteps : public RunnerFixture {
protected:
    // A level of its own: the last case's player leaves with its level.
    void StartOnLayer() {
        if (controller) controller->gameObject()->destroy();
        Start();
        player->gameObject()->setLayer(vr::Layers::nameToLayer("Player"));
    }

    // A step ahead of the player with a door (its animator is what opens), a hit effect and,
    // when asked, a treadmill.
    WinStepTrigger* MakeStep(float required, int multi, bool station, float ahead = 2) {
        auto* step = MakeOnLayer<WinStepTrigger>("Widget", player->transform().position() + vr::Vector3(0, 0, ahead),
                                                 "Step");
        step->healthValueRequired = required;
        step->multi = multi;
        vr::SceneObject* door = vr::SceneObject::create("EndDoor", &step->transform());
        door->addComponent<vr::Animator>();
        door->addComponent<EndDoor>();
        step->hitFX = vr::SceneObject::create("HitFX", &step->transform());
        step->hitFX->setActive(false);
        if (station) {
            vr::SceneObject* s = vr::SceneObject::create("Treadmill", &step->transform());
            s->addComponent<TestingRunningAnim>()->runPos = &vr::SceneObject::create("runPos", &s->transform())->transform();
        }
        frames(1);
        return step;
    }

    void Meet(WinStepTrigger* step) { step->onTriggerEnter(*player->gameObject()->getComponent<vr::CapsuleCollider>()); }
    bool Opened(WinStepTrigger* step) const { return step->endDoor.get() && step->endDoor->opened(); }
    bool Stopped() const { return mover->speed == 0; }
    // The coins flying up from the player's place on the track.
    int Coins() const { return mover->transform().childCount() - 1; }
};

// The required health 0.1: 0.2 passes clearly, 0.15 narrowly (tested), 0.05 fails.
TEST_F(FinishSteps, ClearNarrowAndFailedByHealth) {
    struct Case {
        const char* name;
        float health;
        bool station;
        bool opened;
        bool stopped; // a frame after the contact
        bool won;
        int tests;
    };
    const Case cases[] = {
        {"clear pass, station", 0.2f, true, true, false, false, 0},
        {"clear pass", 0.2f, false, true, false, false, 0},
        {"narrow pass, station: tested, door opens", 0.15f, true, true, true, false, 1},
        {"narrow pass without a station: runs on, door shut", 0.15f, false, false, false, false, 0},
        {"fail, station: tested, then won here", 0.05f, true, false, true, true, 1},
        {"fail without a station: won at once", 0.05f, false, false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOnLayer();
        player->UpdateHealth(c.health);
        WinStepTrigger* step = MakeStep(0.1f, 3, c.station);
        Meet(step);
        Meet(step); // met twice: acts once
        frames(1);
        EXPECT_EQ(Stopped(), c.stopped);
        frames(90); // placing, the test and its end
        EXPECT_EQ(Opened(step), c.opened);
        EXPECT_EQ(player->win(), c.won);
        EXPECT_EQ(player->multi(), c.won ? 3 : -1);
        EXPECT_EQ(step->hitFX->activeSelf(), c.won);
        EXPECT_EQ(Stopped(), c.won) << "a passed test lets the player run on";
        EXPECT_EQ(controller->runRecord().tests.size(), static_cast<size_t>(c.tests));
        EXPECT_EQ(controller->runRecord().stepReached, c.won ? 0 : 3);
    }
    EXPECT_TRUE(log.errors().empty());
}

// Steps of 0.2, 0.4 and 0.6 at x2, x3, x4, a station at each, a player of 0.45: clear, narrow
// pass, fail: the run is won at x4 with 40 coins.
TEST_F(FinishSteps, ThreeStepsEndAtTheFailedOneWithItsCoins) {
    StartOnLayer();
    player->UpdateHealth(0.45f);
    WinStepTrigger* steps[] = {MakeStep(0.2f, 2, true, 2), MakeStep(0.4f, 3, true, 4), MakeStep(0.6f, 4, true, 6)};
    int coins = 0; // most seen at once: they fly off after a while
    for (WinStepTrigger* step : steps) {
        Meet(step); // the run on after a pass may have met the next one already
        for (int i = 0; i < 100; ++i) {
            frames(1);
            coins = std::max(coins, Coins());
        }
    }
    EXPECT_TRUE(Opened(steps[0]));
    EXPECT_TRUE(Opened(steps[1]));
    EXPECT_FALSE(Opened(steps[2]));
    EXPECT_TRUE(player->win());
    EXPECT_EQ(player->multi(), 4);
    const auto& tests = controller->runRecord().tests;
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_TRUE(tests[0].passed);
    EXPECT_FALSE(tests[1].passed);
    EXPECT_EQ(tests[0].station, "Treadmill");
    EXPECT_EQ(coins, 40);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(FinishSteps, ARequirementThatIsNotANumberCannotBePassed) {
    StartOnLayer();
    player->UpdateHealth(1.0f);
    Meet(MakeStep(NAN, 5, false));
    frames(2);
    EXPECT_TRUE(player->win());
    EXPECT_EQ(player->multi(), 5);
}

// A player lifted by the stairs is tested where it stands: the narrow pass squares it on the
// step without dropping it to the track.
TEST_F(FinishSteps, ANarrowPassKeepsTheLiftedHeight) {
    StartOnLayer();
    player->UpdateHealth(0.15f);
    vr::Vector3 local = player->transform().localPosition();
    local.x = 0.8f;
    local.y = 2.4f;
    player->transform().setLocalPosition(local);
    Meet(MakeStep(0.1f, 2, false, 2)); // no station: the narrow pass changes nothing
    WinStepTrigger* tested = MakeStep(0.1f, 2, true, 2);
    tested->testingAnim->gameObject()->getComponent<TestingRunningAnim>()->runPos = nullptr;
    Meet(tested);
    frames(14);
    EXPECT_NEAR(player->transform().localPosition().y, 2.4f, 1e-4f);
    EXPECT_NEAR(player->transform().localPosition().x, 0.f, 1e-4f);
}

// Each stairway: ten steps up from x1, a station of its kind on steps 2 to 10, and a last step
// no player can pass, so the run always ends on the stairs.
TEST_F(FinishSteps, StairwaysByStationKind) {
    struct Case {
        const char* path;
        bool (*kind)(TestingAnim*); // step 2's station; null: no stations
    };
    const Case cases[] = {
        {"Scene/Battle/Finish/Stairway", [](TestingAnim* s) { return !!dynamic_cast<TestingRunningAnim*>(s); }},
        {"Scene/Battle/Finish/StairwayTreadmill", [](TestingAnim* s) { return !!dynamic_cast<TestingRunningAnim*>(s); }},
        {"Scene/Battle/Finish/StairwayBottle",
         [](TestingAnim* s) { return !!dynamic_cast<TestingVitalCapacityAnim*>(s); }},
        {"Scene/Battle/Finish/StairwayBarbell",
         [](TestingAnim* s) { return !!dynamic_cast<TestingWeightliftingAnim*>(s); }},
        {"Scene/Battle/Finish/StairwayPlain", nullptr}};
    StartOnLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto tpl = vr::AssetDatabase::instance().load<vr::Template>(c.path);
        ASSERT_TRUE(tpl);
        vr::SceneObject* stairs = tpl->instantiate(items);
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            vr::Transform* t = stairs->transform().find("Step" + std::to_string(i));
            ASSERT_TRUE(t) << i;
            auto* step = t->gameObject()->getComponent<WinStepTrigger>();
            ASSERT_TRUE(step) << i;
            EXPECT_EQ(step->multi, i);
            EXPECT_TRUE(step->endDoor.get()) << i;
            TestingAnim* station = step->testingAnim.get();
            EXPECT_EQ(station != nullptr, i > 1 && c.kind) << i;
            if (i == 2 && station) {
                EXPECT_TRUE(c.kind(station));
            }
            if (i == 10) {
                EXPECT_GT(step->healthValueRequired, player->maxHealthValue);
            }
        }
        stairs->destroy();
    }
    EXPECT_TRUE(log.errors().empty());
}

// The testing area bursts where the player wins, and its trophy shows the hammer's ground hit.
TEST_F(FinishSteps, TheTestingAreaShowsTheWinAndTheHit) {
    Build();
    player->gameObject()->setLayer(vr::Layers::nameToLayer("Player"));
    auto tpl = vr::AssetDatabase::instance().load<vr::Template>("Scene/Battle/Finish/TestingArea");
    ASSERT_TRUE(tpl);
    vr::SceneObject* area = tpl->instantiate(items);
    area->transform().setPosition({4, 0, 30});
    Init();
    controller->GameStart();
    frames(2);
    ASSERT_TRUE(controller->testingObjs());
    vr::Transform* burst = area->transform().find("WinFX");
    vr::Transform* hit = area->transform().find("Win/HitGround");
    ASSERT_TRUE(burst && hit);
    EXPECT_FALSE(burst->gameObject()->activeSelf());
    player->UpdateHealth(0.05f);
    Meet(MakeStep(0.1f, 2, false));
    EXPECT_TRUE(burst->gameObject()->activeSelf());
    EXPECT_NEAR(glm::distance(burst->position(), player->transform().position()), 0.f, 1e-3f);
    controller->testingObjs()->ShowHitFX();
    EXPECT_TRUE(hit->gameObject()->activeSelf());
    EXPECT_TRUE(log.errors().empty());
}

// Up the stairs, a narrow pass tested up there, on again, and off the far end: the test keeps
// the lifted height, and the stairway lands the player that reached the finish.
TEST_F(FinishSteps, LiftNarrowPassAndFall) {
    StartOnLayer();
    player->UpdateHealth(0.15f);
    player->OnWinParepare();
    vr::SceneObject* o = vr::SceneObject::create("Stairway", items);
    auto* stairs = o->addComponent<StairWay>();
    stairs->topPos = &vr::SceneObject::create("Top", &o->transform())->transform();
    stairs->topPos->setPosition({0, 1.5f, 10});
    stairs->stairTrigger = vr::SceneObject::create("Stair", &o->transform())->addComponent<ColliderTrigger>();
    stairs->flyTrigger = vr::SceneObject::create("Fly", &o->transform())->addComponent<ColliderTrigger>();
    frames(1);
    vr::Collider& body = *player->gameObject()->getComponent<vr::CapsuleCollider>();
    stairs->stairTrigger->onTriggerEnter(body);
    frames(40);
    ASSERT_NEAR(player->transform().position().y, 1.5f, 1e-4f);
    WinStepTrigger* step = MakeStep(0.1f, 2, true);
    Meet(step);
    frames(20);
    EXPECT_TRUE(Stopped());
    EXPECT_NEAR(player->transform().position().y, 1.5f, 1e-3f) << "tested where it stands";
    frames(60);
    EXPECT_TRUE(Opened(step));
    EXPECT_FALSE(Stopped());
    player->inJump = true;
    stairs->flyTrigger->onTriggerEnter(body);
    frames(40);
    EXPECT_EQ(player->transform().localPosition().y, 0.f);
    EXPECT_FALSE(player->inFalling());
    EXPECT_FALSE(player->inJump);
    EXPECT_FALSE(player->win()) << "passed: the run goes on";
    EXPECT_TRUE(log.errors().empty());
}

// The level goes while a step's tween, its station and the door are pending.
TEST_F(FinishSteps, TheLevelGoesWithAStepPending) {
    for (int wait : {2, 20}) {
        StartOnLayer();
        player->UpdateHealth(0.15f);
        Meet(MakeStep(0.1f, 2, true));
        frames(wait);
        controller->gameObject()->destroy();
        controller = nullptr;
        frames(120);
    }
    EXPECT_TRUE(log.errors().empty());
}

} // namespace
} // namespace runner_test
