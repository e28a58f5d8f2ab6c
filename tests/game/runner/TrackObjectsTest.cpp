/*
 * Checks the rules of walls, pads, doors, trip bars and result triggers in two ways. Most tests
 * place an object near the player and call its contact handler directly, so the number and order
 * of contacts are exact. The parameterized suite instead loads the real templates and lets the
 * player run into them, which also covers their colliders and layers. Health is set before the
 * contact, since it decides how walls and jump pads treat the player.
 */
#include <functional>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collision.h"
#include "engine/ui/WorldText.h"
#include "game/anim/DelayDestroy.h"
#include "game/runner/HealthyDoor.h"
#include "game/runner/HealthySelectDoor.h"
#include "game/runner/JumpTriggerEntity.h"
#include "game/runner/ResultTrigger.h"
#include "game/runner/SpringPlateEntity.h"
#include "game/runner/TripEntity.h"
#include "game/runner/WallEntity.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

using TrackObjects = RunnerFixture;

// The collider passed to the handlers as the one that touched them; it must exist, as the result
// is dereferenced unchecked.
vr::Collider& PlayerCollider(PlayerEntity* p) { return *p->gameObject()->getComponent<vr::CapsuleCollider>(); }

// A point along +z from where the player is now; it does not follow the player afterwards.
vr::Vector3 Ahead(PlayerEntity* p, float ahead) { return p->transform().position() + vr::Vector3(0, 0, ahead); }

// Each row is played twice, against a wall and against a jump pad, in separate levels.
TEST_F(TrackObjects, WallsAndJumpPadsByStatus) {
    struct Case {
        const char* name;
        // The four grades are sampled once each at 0.1, 0.5, 0.8 and 1.0. Only the lowest one
        // weakens the jump, while the two lowest crash into a wall.
        float health;
        bool airborne;
        bool dies;
        // Looked for in the log as a whole number, so 25 is matched as "power:25".
        float jumpPower;
    };
    const Case cases[] = {
        {"sick: runs into the wall, weak jump", 0.1f, false, true, 10},
        {"subhealthy: runs into the wall", 0.5f, false, true, 25},
        {"healthy: steps over", 0.8f, false, false, 25},
        {"invincible: steps over", 1.0f, false, false, 25},
        {"sick but airborne: jumps over", 0.1f, true, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        player->UpdateHealth(c.health);
        // Being in the air saves even a sick player from the wall, as the last row shows.
        player->inJump = c.airborne;
        auto* wall = MakeOnLayer<WallEntity>("Widget", Ahead(player, 1), "Wall");
        wall->onTriggerEnter(PlayerCollider(player));
        EXPECT_TRUE(wall->triggered());
        frames(90); // past the stop and the second to the crash
        EXPECT_EQ(player->dead(), c.dies);

        // A new level, because the player may have died at the wall. The airborne flag is not set
        // again, so in the last row the pad meets a grounded sick player and gives the weak jump
        // of 10.
        Start();
        player->UpdateHealth(c.health);
        auto* pad = MakeOnLayer<JumpTriggerEntity>("Widget", Ahead(player, 1), "JumpPad");
        // Lines logged before the contacts are left out of the count.
        const size_t before = log.all().size();
        pad->onTriggerEnter(PlayerCollider(player));
        // The second contact must add no jump. inJump could not show that, as it is true either
        // way, so the log lines are counted.
        pad->onTriggerEnter(PlayerCollider(player));
        EXPECT_TRUE(player->inJump);
        const std::string line = "player jump  power:" + std::to_string(static_cast<int>(c.jumpPower));
        int jumps = 0;
        for (size_t i = before; i < log.all().size(); ++i)
            jumps += log.all()[i].find(line) != std::string::npos;
        EXPECT_EQ(jumps, 1) << "one jump per pad, at " << line;
    }
}

TEST_F(TrackObjects, SomethingElseThanThePlayerLeavesObstaclesUnspent) {
    Start();
    // Healthy enough to step over the wall, so health gives no reason for a failure here.
    player->UpdateHealth(0.8f);
    // A trip bar serves merely as something with a box collider on another layer.
    auto* stranger = MakeOnLayer<TripEntity>("Enemy", Ahead(player, 3), "Stranger");
    vr::Collider& strangerCol = *stranger->gameObject()->getComponent<vr::BoxCollider>();
    // On the player's layer but not a player: still not the player.
    auto* ghost = MakeOnLayer<TripEntity>("Player", Ahead(player, 4), "Ghost");
    vr::Collider& ghostCol = *ghost->gameObject()->getComponent<vr::BoxCollider>();

    auto* wall = MakeOnLayer<WallEntity>("Widget", Ahead(player, 1));
    auto* pad = MakeOnLayer<JumpTriggerEntity>("Widget", Ahead(player, 1));
    auto* spring = MakeOnLayer<SpringPlateEntity>("Widget", Ahead(player, 1));
    for (vr::Collider* col : {&strangerCol, &ghostCol}) {
        wall->onTriggerEnter(*col);
        pad->onTriggerEnter(*col);
        spring->onTriggerEnter(*col);
    }
    EXPECT_FALSE(wall->triggered());
    EXPECT_FALSE(pad->triggered());
    EXPECT_FALSE(spring->triggered());
    EXPECT_FALSE(player->inJump);
    // The earlier contacts must not have used the plate up: the real player still gets the jump
    // from it.
    spring->onTriggerEnter(PlayerCollider(player));
    EXPECT_TRUE(spring->triggered());
    EXPECT_TRUE(player->inJump);
}

TEST_F(TrackObjects, ADoorPairGivesOneChoiceOnce) {
    Start();
    player->UpdateHealth(0.3f);
    // The doors stand side by side, 1.5 units to the left and right of the track's middle line.
    auto* plus = MakeOnLayer<HealthyDoor>("Widget", Ahead(player, 2) + vr::Vector3(-1.5f, 0, 0), "Plus");
    auto* minus = MakeOnLayer<HealthySelectDoor>("Widget", Ahead(player, 2) + vr::Vector3(1.5f, 0, 0), "Minus");
    plus->addValue = 0.2f;
    // Linked both ways, since whichever door is met first has to spend the other.
    plus->pairDoor = minus;
    minus->pairDoor = plus;
    // The number texts are added before the first frame, in which the doors write their values as
    // percentages: 0.2 gives +20. The minus door uses the true minus sign U+2212, not a hyphen.
    auto* plusNumber = vr::SceneObject::create("Number", &plus->transform())->addComponent<vr::WorldText>();
    auto* minusNumber = vr::SceneObject::create("Number", &minus->transform())->addComponent<vr::WorldText>();
    minus->minusValue = -0.15f;
    frames(1);
    EXPECT_EQ(plusNumber->text(), "+20");
    EXPECT_EQ(minusNumber->text(), "\u221215");
    // Made large after the label was checked, so that a second choice would stand out: 0.3 + 0.2 =
    // 0.5 is right, while a repeated plus would give 0.7 and a late minus would take it to 0.
    minus->minusValue = -0.5f;

    plus->onTriggerEnter(PlayerCollider(player));
    plus->onTriggerEnter(PlayerCollider(player));  // met twice
    minus->onTriggerEnter(PlayerCollider(player)); // the other choice, too late
    EXPECT_NEAR(player->healthValue(), 0.5f, 1e-4f);
    EXPECT_TRUE(minus->spent());
    frames(30); // the delay and the fade
    EXPECT_FALSE(plus->gameObject()->activeSelf());
    EXPECT_FALSE(minus->gameObject()->activeSelf());
    // Checked again after the fade, so a delayed step cannot change the health either.
    EXPECT_NEAR(player->healthValue(), 0.5f, 1e-4f);
}

// The pair's template links its two doors, so the authored choice is one choice.
TEST_F(TrackObjects, TheDoorPairTemplateIsOneChoice) {
    Start();
    auto pair = vr::AssetDatabase::instance().load<vr::Template>("Scene/Battle/Widget/DoorPair");
    ASSERT_TRUE(pair);
    vr::SceneObject* doors = pair->instantiate(items);
    doors->transform().setPosition(Ahead(player, 3));
    frames(1);
    auto* plus = doors->getComponentInChildren<HealthyDoor>();
    auto* minus = doors->getComponentInChildren<HealthySelectDoor>();
    ASSERT_TRUE(plus && minus);
    // Both directions are compared, because a link missing on one side would let the second door
    // count when that side is met first.
    EXPECT_EQ(plus->pairDoor.get(), minus);
    EXPECT_EQ(minus->pairDoor.get(), plus);
    // The starting health is read rather than set, so the check holds for whatever the level
    // begins with. The minus door is met first here, the reverse of the test above.
    const float before = player->healthValue();
    minus->onTriggerEnter(PlayerCollider(player));
    plus->onTriggerEnter(PlayerCollider(player));
    EXPECT_NEAR(player->healthValue(), before + minus->minusValue, 1e-4f);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(TrackObjects, TheTripBarDrainsFeverOncePerInterval) {
    Start();
    player->UpdateFever(0.5f);
    auto* bar = MakeOnLayer<TripEntity>("Widget", Ahead(player, 1), "Trip");
    // Only the other collider is filled in; the bar's rule has to work from that alone.
    vr::Collision hit;
    hit.otherCollider = &PlayerCollider(player);
    bar->onCollisionEnter(hit);
    // The second hit comes 0.1 s after the first and is ignored: 0.5 - 0.1 = 0.4. The third comes
    // 26 frames, or 0.43 s, after the first and drains again, to 0.3. The interval must lie
    // between the two.
    frames(6); // 0.1 s
    bar->onCollisionEnter(hit);
    EXPECT_NEAR(player->feverProgress(), 0.4f, 1e-4f);
    frames(20);
    bar->onCollisionEnter(hit);
    EXPECT_NEAR(player->feverProgress(), 0.3f, 1e-4f);
}

TEST_F(TrackObjects, ResultTriggers) {
    struct Case {
        const char* name;
        bool win;
        bool deadBefore;
        bool achievedBefore;
        bool achieved;
        bool dead;
    };
    const Case cases[] = {
        {"finish line lets the player in", true, false, false, true, false},
        {"finish line ignores the dead", true, true, false, false, true},
        {"finish line once", true, false, true, true, false},
        {"a pit kills", false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        player->achieved = c.achievedBefore;
        // No one is named as the cause of the death. It has to happen before the contact, as the
        // finish line looks at whether the player is alive.
        if (c.deadBefore) player->ReceiveDeadlyDamage(nullptr);
        auto* trigger = MakeOnLayer<ResultTrigger>("Widget", Ahead(player, 1), "Result");
        trigger->win = c.win;
        trigger->onTriggerEnter(PlayerCollider(player));
        EXPECT_EQ(player->achieved, c.achieved);
        EXPECT_EQ(player->dead(), c.dead);
    }
}

// The templates on a real track: the player runs into each one and its rule applies.
struct TrackCase {
    // The asset path of the template, without an extension.
    const char* path;
    float health;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    bool (*met)(PlayerEntity*);
};

class TemplatesOnTheTrack : public RunnerFixture, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TemplatesOnTheTrack, TheirRuleApplies) {
    const TrackCase& c = GetParam();
    Start();
    // No handler is called by hand in this test. Contact comes through physics, where the layer
    // decides whether the object takes it for the player.
    player->gameObject()->setLayer(vr::Layers::nameToLayer("Player"));
    player->UpdateHealth(c.health);
    auto tpl = vr::AssetDatabase::instance().load<vr::Template>(c.path);
    ASSERT_TRUE(tpl);
    tpl->instantiate(items)->transform().setPosition(Ahead(player, 4));
    bool met = false;
    // Allows three seconds to cover the four units, and looks after each single frame, because a
    // state such as inJump can be over again by the end.
    for (int i = 0; i < 180 && !met; ++i) {
        frames(1);
        met = c.met(player);
    }
    EXPECT_TRUE(met) << "health " << player->healthValue() << " at z " << player->transform().position().z;
}

// Each row pairs a template with the health its rule needs and the sign that it applied. The doors
// start at 0.5 and must pass 0.55 or 0.45, a margin that keeps tiny changes from counting. The
// wall needs a player too weak to step over it.
INSTANTIATE_TEST_SUITE_P(
    TrackObjects, TemplatesOnTheTrack,
    ::testing::Values(
        TrackCase{"Scene/Battle/Widget/JumpPad", 0.5f, [](PlayerEntity* p) { return p->inJump; }},
        TrackCase{"Scene/Battle/Widget/Wall", 0.1f, [](PlayerEntity* p) { return p->dead(); }},
        TrackCase{"Scene/Battle/Widget/DoorPlus", 0.5f, [](PlayerEntity* p) { return p->healthValue() > 0.55f; }},
        TrackCase{"Scene/Battle/Widget/DoorMinus", 0.5f, [](PlayerEntity* p) { return p->healthValue() < 0.45f; }},
        TrackCase{"Scene/Battle/Widget/SpringPlate", 0.5f, [](PlayerEntity* p) { return p->inJump; }},
        TrackCase{"Scene/Battle/Widget/FinishLine", 0.5f, [](PlayerEntity* p) { return p->achieved; }},
        TrackCase{"Scene/Battle/Widget/Pit", 0.5f, [](PlayerEntity* p) { return p->dead(); }},
        TrackCase{"Scene/Battle/Widget/Puddle", 0.5f,
                  [](PlayerEntity*) {
                      // The puddle leaves no mark on the player, so the whole scene is searched
                      // for its splash effect.
                      for (DelayDestroy* fx : vr::Engine::current().scene().findObjectsOfType<DelayDestroy>())
                          if (fx->gameObject()->name() == "Splash") return true;
                      return false;
                  }},
        TrackCase{"Scene/Battle/Finish/Stairway", 0.5f,
                  [](PlayerEntity* p) { return p->transform().position().y > 3.9f; }}));

// Delayed steps of a wall and a door still pending when the level goes: nothing touches the dead.
TEST_F(TrackObjects, TheLevelGoesWithStepsPending) {
    Start();
    // A sick player, so the wall starts its delayed crash instead of being stepped over.
    player->UpdateHealth(0.1f);
    auto* wall = MakeOnLayer<WallEntity>("Widget", Ahead(player, 1));
    auto* door = MakeOnLayer<HealthyDoor>("Widget", Ahead(player, 2));
    wall->onTriggerEnter(PlayerCollider(player));
    door->onTriggerEnter(PlayerCollider(player));
    controller->gameObject()->destroy();
    // Two seconds, past the wall's second to the crash and the door's delay and fade.
    frames(120);
    EXPECT_TRUE(log.errors().empty());
}

} // namespace
} // namespace runner_test
