/*
 * Tests the three exercise stations and the stairway by calling their trigger entry points
 * directly and then stepping frames, sixty to the second. Start() comes first in each test,
 * because the helpers place objects under the level's items and, for stations, relative to the
 * player. A station reports through two callbacks that only add to counters, so a test sees both
 * whether and how often each came. Events that an animation would send are invoked by hand through
 * the player's hooks, or withheld to see that a station ends without them.
 */
#include "game/battle/ColliderTrigger.h"
#include "game/runner/BottleWaterCtrl.h"
#include "game/runner/MActionStateType.h"
#include "game/runner/StairWay.h"
#include "game/runner/TestingRunningAnim.h"
#include "game/runner/TestingVitalCapacityAnim.h"
#include "game/runner/TestingWeightliftingAnim.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

enum class Kind { Treadmill, Bottle, Barbell };

class Stations : public RunnerFixture {
protected:
    // The callbacks given in Begin add to these: doors for the door permission, ends for the end
    // of the test. Start() is called several times within some tests, so PassedAndFailed zeroes
    // them itself for each row.
    int doors = 0, ends = 0;
    // Set by MakeStation for its own kind only; after another kind it is null or still points into
    // an earlier level, so read it only in a barbell case. The same holds for water and the
    // bottle.
    vr::Transform* barbell = nullptr;
    BottleWaterCtrl* water = nullptr;

    TestingAnim* MakeStation(Kind kind) {
        vr::SceneObject* o = vr::SceneObject::create("Station", items);
        // Two units ahead of where the player is at this moment, so the player must exist already.
        o->transform().setPosition(player->transform().position() + vr::Vector3(0, 0, 2));
        switch (kind) {
        case Kind::Treadmill: {
            auto* s = o->addComponent<TestingRunningAnim>();
            s->runPos = &vr::SceneObject::create("runPos", &o->transform())->transform();
            return s;
        }
        case Kind::Bottle: {
            // Unlike runPos and weightTrans, the water is not handed to the station, which has to
            // find it among its children. The child is therefore created before the station
            // component is added.
            water = vr::SceneObject::create("Water", &o->transform())->addComponent<BottleWaterCtrl>();
            return o->addComponent<TestingVitalCapacityAnim>();
        }
        case Kind::Barbell: {
            auto* s = o->addComponent<TestingWeightliftingAnim>();
            barbell = &vr::SceneObject::create("Barbell", &o->transform())->transform();
            s->weightTrans = barbell;
            return s;
        }
        }
        return nullptr;
    }

    void Begin(TestingAnim* station, bool passed) {
        // Gives the new station one frame of life before the player reaches it.
        frames(1);
        station->OnTriggerPlayer(
            player, passed, [this] { ++doors; }, [this] { ++ends; });
    }

    // The clip's events, as the model's animation would send them.
    void PlayLiftClip() {
        // The lift comes a third of a second into the clip and the release half a second later.
        // Each hook is called only if it is set, so the same helper serves a passed and a failed
        // lift.
        frames(20);
        if (player->onWeightLift) player->onWeightLift();
        frames(30);
        if (player->onWeightRelease) player->onWeightRelease();
    }
};

// Each row runs one station to its end in a level of its own, then checks the callbacks, the
// player's hooks and what is left of the station.
TEST_F(Stations, PassedAndFailed) {
    struct Case {
        const char* name;
        Kind kind;
        bool passed;
        // 0 means the station has not moved: the check then compares with startY instead. Any
        // other value is the expected local height itself, such as -8 for a passed treadmill.
        float sunkTo; // local height once over
        bool removed; // the station is gone
        // A negative value means there is no water to check; otherwise 0 is empty and 1 is full.
        float waterLevel;
    };
    const Case cases[] = {
        {"treadmill pass runs and sinks", Kind::Treadmill, true, -8, false, -1},
        {"treadmill fail is thrown off, station stays", Kind::Treadmill, false, 0, false, -1},
        {"bottle pass empties it and sinks", Kind::Bottle, true, -14, false, 0},
        {"bottle fail leaves it half full", Kind::Bottle, false, 0, false, 0.5f},
        {"barbell pass takes the station away", Kind::Barbell, true, 0, true, -1},
        {"barbell fail leaves station and barbell", Kind::Barbell, false, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        doors = ends = 0;
        TestingAnim* station = MakeStation(c.kind);
        // Taken before the station is triggered, since a pass may sink it.
        const float startY = station->transform().localPosition().y;
        Begin(station, c.passed);
        frames(1);
        EXPECT_EQ(StateId(), MActionStateType::winPrepare);
        if (c.kind == Kind::Barbell) PlayLiftClip();
        if (c.kind == Kind::Treadmill && !c.passed) {
            // A failed run depends on the fall event, which no clip sends here. The assertion
            // stops the test before an unset hook would be called.
            ASSERT_TRUE(player->onFallDown);
            player->onFallDown();
        }
        // One and a half seconds, well past the 0.6 s after which the callbacks come by default.
        frames(90);
        EXPECT_EQ(doors, c.passed ? 1 : 0) << "door permission on a pass only";
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(station->ended());
        EXPECT_FALSE(player->onFallDown || player->onWeightLift || player->onWeightRelease) << "hooks cleared";
        EXPECT_NEAR(station->transform().localPosition().y, c.sunkTo == 0 ? startY : c.sunkTo, 1e-3f);
        EXPECT_EQ(!station->gameObject()->activeSelf(), c.removed);
        if (c.waterLevel >= 0) {
            // This is the height scale reached, not that of a full bottle. Level 0.5 expects
            // mix(0.01, 0.99, 0.5) = 0.5, and level 0 expects 0.01, so an empty bottle keeps a
            // sliver of height.
            const float full = water->transform().localScale().y;
            EXPECT_NEAR(full, glm::mix(0.01f, 0.99f, c.waterLevel), 0.02f);
        }
        // Holds for a pass too: the station is then switched off but not destroyed, so its
        // transform can still be compared.
        if (c.kind == Kind::Barbell) {
            EXPECT_EQ(barbell->parent(), &station->transform()) << "dropped back";
        }
    }
}

TEST_F(Stations, DefaultDelaysGiveTheDoorAndTheEndAfterSixTenths) {
    Start();
    TestingAnim* station = MakeStation(Kind::Treadmill);
    Begin(station, true);
    // The two waits bracket the delay: 0.6 s is 36 frames, so nothing may come by frame 33 and
    // both callbacks must have come by frame 39.
    frames(33); // 0.55 s
    EXPECT_EQ(doors, 0);
    EXPECT_EQ(ends, 0);
    frames(6); // 0.65 s
    EXPECT_EQ(doors, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(Stations, ABarbellClipWithoutEventsStillEnds) {
    Start();
    // The cast is sound because MakeStation builds this very type for Kind::Barbell; lifted() and
    // released() are asked of that type.
    auto* station = static_cast<TestingWeightliftingAnim*>(MakeStation(Kind::Barbell));
    Begin(station, true);
    // The station gives the clip about 3 s: 170 frames are 2.83 s, still waiting, and 190 are 3.17
    // s, when it lifts by itself.
    frames(170);
    EXPECT_FALSE(station->lifted()) << "waits for the clip first";
    frames(20);
    EXPECT_TRUE(station->lifted());
    EXPECT_EQ(doors, 0);
    frames(200); // the drop comes 3 s after the lift, the end 0.6 s after that
    EXPECT_TRUE(station->released());
    // That makes 450 frames, or 7.5 s, against an expected end near 3 + 3 + 0.6 = 6.6 s.
    frames(60);
    EXPECT_EQ(doors, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(log.contains("no OnWeightLift"));
    EXPECT_TRUE(log.contains("no OnWeightRelease"));
}

TEST_F(Stations, TheLevelGoesWithTestsRunning) {
    for (Kind kind : {Kind::Treadmill, Kind::Bottle, Kind::Barbell}) {
        Start();
        TestingAnim* station = MakeStation(kind);
        // The bottle is run as a fail and the other two as passes, so both outcomes are cut short.
        Begin(station, kind != Kind::Bottle);
        frames(3);
        controller->gameObject()->destroy();
        // With the three frames above this is 6.7 s, longer than even a barbell without clip
        // events needs, so an end that outlived the level would be counted here.
        frames(400);
        EXPECT_EQ(ends, 0);
    }
    EXPECT_TRUE(log.errors().empty());
}

class Stairs : public RunnerFixture {
protected:
    // Builds a stairway with its top 1.5 high and 10 along the track, in world space. Without a
    // top, topPos stays null, which is the case the stairway has to report. The references are
    // filled in before the first frame runs.
    StairWay* MakeStairs(bool withTop = true) {
        vr::SceneObject* o = vr::SceneObject::create("Stairway", items);
        auto* stairs = o->addComponent<StairWay>();
        if (withTop) {
            stairs->topPos = &vr::SceneObject::create("Top", &o->transform())->transform();
            stairs->topPos->setPosition({0, 1.5f, 10});
        }
        stairs->stairTrigger = vr::SceneObject::create("Stair", &o->transform())->addComponent<ColliderTrigger>();
        stairs->flyTrigger = vr::SceneObject::create("Fly", &o->transform())->addComponent<ColliderTrigger>();
        frames(1);
        return stairs;
    }
    // Dereferenced without a check, so the player must carry a capsule collider.
    vr::Collider& Body() { return *player->gameObject()->getComponent<vr::CapsuleCollider>(); }
    float Height() const { return player->transform().localPosition().y; }
};

// Up the stairs to the top, then off the far end: a player that reached the finish is lowered
// by the stairway itself and lands running, neither falling nor jumping.
TEST_F(Stairs, LiftThenFallForAPlayerAtTheFinish) {
    Start();
    // Keeps the player from running on, so that the changes in height come from the stairway.
    player->StopMove();
    StairWay* stairs = MakeStairs();
    stairs->stairTrigger->onTriggerEnter(Body());
    EXPECT_EQ(stairs->state(), StairWay::State_LiftUp);
    frames(90);
    EXPECT_EQ(stairs->state(), StairWay::State_Normal);
    EXPECT_NEAR(player->transform().position().y, 1.5f, 1e-4f) << "stops at the top";
    // From here the player counts as having reached the finish, which must not bring the descent
    // on by itself.
    player->OnWinParepare();
    frames(30);
    EXPECT_NEAR(player->transform().position().y, 1.5f, 1e-4f) << "stays up until it flies";
    // Set by hand so that the check after landing shows the flag being cleared.
    player->inJump = true;
    stairs->flyTrigger->onTriggerEnter(Body());
    // A quarter of a second finds the player between top and ground, so the descent is gradual.
    // Half a second later the height is compared exactly with 0: landing has to set it, not merely
    // come close.
    frames(15);
    EXPECT_GT(Height(), 0.f);
    EXPECT_LT(Height(), 1.5f);
    frames(30);
    EXPECT_EQ(Height(), 0.f);
    EXPECT_FALSE(player->inFalling());
    EXPECT_FALSE(player->inJump);
    EXPECT_EQ(stairs->state(), StairWay::State_Normal);
}

TEST_F(Stairs, WithoutATopTheStairwayIsInertAndSaysSo) {
    Start();
    StairWay* stairs = MakeStairs(false);
    stairs->stairTrigger->onTriggerEnter(Body());
    frames(30);
    EXPECT_EQ(stairs->state(), StairWay::State_Normal);
    EXPECT_EQ(Height(), 0.f);
    // Exactly one error, however often the stairway is triggered or updated. It is asserted
    // because the next lines read the first entry.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("Stairway"), std::string::npos);
    EXPECT_NE(log.errors()[0].find("topPos"), std::string::npos);
}

} // namespace
} // namespace runner_test
