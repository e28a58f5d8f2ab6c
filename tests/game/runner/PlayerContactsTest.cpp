/*
 * Exercises what happens when the player meets enemies, blocks, a boss, a hammer stand, items and
 * win steps. Many tests hand a collider straight to OnTriggerEnemy and then run frames so that the
 * swing or bounce plays out before the result is read; two place objects on the track and let the
 * physics world raise the contact. Start() brings the fixture's level to a running game, so
 * objects made after it are initialised by the test itself. Table tests build a new level for each
 * row and destroy it afterwards, which keeps health, fever and attack counts apart.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/runner/BlockEntity.h"
#include "game/runner/BossEntity.h"
#include "game/runner/EnemyEntity.h"
#include "game/runner/ItemEntity.h"
#include "game/runner/MActionStateType.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

using Contacts = RunnerFixture;
using T = MActionStateType;

// Dereferences the lookup unchecked, so the component's object must already carry a BoxCollider.
vr::Collider& ColliderOf(vr::Component* c) { return *c->gameObject()->getComponent<vr::BoxCollider>(); }

// Ahead of the player by `ahead` along the track, in world space.
vr::Vector3 Ahead(PlayerEntity* p, float ahead) { return p->transform().position() + vr::Vector3(0, 0, ahead); }

TEST_F(Contacts, EnemiesByFeverStatusAndPlace) {
    struct Case {
        const char* name;
        // Distance along z: 0.2 counts as beside the player and 1.0 as in front of it.
        float ahead;
        bool fever;
        float health;
        bool dies;
        // Expected attackCount. It stays 0 in the fever row and in the last row, although that
        // row's name speaks of an attack.
        int attacks;
    };
    const Case cases[] = {
        {"beside: ignored", 0.2f, false, 1.0f, false, 0},
        {"in fever: swept aside", 1.0f, true, 0.5f, true, 0},
        {"invincible: killed by the attack", 1.0f, false, 1.0f, true, 1},
        {"not invincible: survives the attack", 1.0f, false, 0.5f, false, 0},
    };
    for (const Case& c : cases) {
        Start();
        // Health and fever are set before the contact because they decide its outcome: 1.0 is the
        // invincible status, 0.5 is not.
        player->UpdateHealth(c.health);
        if (c.fever) player->UpdateFever(1);
        auto* enemy = MakeOnLayer<EnemyEntity>("Enemy", Ahead(player, c.ahead));
        enemy->Init(nullptr, config);
        player->OnTriggerEnemy(ColliderOf(enemy));
        frames(40);
        EXPECT_EQ(enemy->dead(), c.dies) << c.name;
        EXPECT_EQ(player->attackCount, c.attacks) << c.name;
        // Nothing keeps the player engaged once the attack is over: steering works again.
        EXPECT_EQ(player->curTargetEnemy(), nullptr) << c.name;
        // A request of 1 becomes a side speed of 0.3. A player that was still engaged would leave
        // it at 0.
        player->OptMove({1, 0, 0});
        EXPECT_FLOAT_EQ(player->moveHor().x, 0.3f) << c.name;
        controller->gameObject()->destroy();
        frames(1);
    }
}

TEST_F(Contacts, KillsAndBrokenBlocksFeedTheFeverMeter) {
    Start();
    player->UpdateHealth(1.0f);
    auto* enemy = MakeOnLayer<EnemyEntity>("Enemy", Ahead(player, 1));
    // Set before Init so it is in place when the enemy is set up. The invincible player still
    // kills it with one contact.
    enemy->maxHp = 200;
    enemy->Init(nullptr, config);
    player->OnTriggerEnemy(ColliderOf(enemy));
    frames(40);
    EXPECT_NEAR(player->feverProgress(), 0.2f, 1e-5f);
    auto* block = MakeOnLayer<BlockEntity>("Block", Ahead(player, 1));
    player->OnTriggerEnemy(ColliderOf(block));
    frames(40);
    EXPECT_TRUE(block->destroyed());
    // The kill gave 0.2 and the block adds 0.15, so the meter reads 0.35.
    EXPECT_NEAR(player->feverProgress(), 0.35f, 1e-5f);
    EXPECT_EQ(player->attackCount, 2);
}

TEST_F(Contacts, BlocksByFeverAndPlace) {
    struct Case {
        const char* name;
        float ahead;
        bool fever;
        bool broken;
        // Health starts at 0.5, so a bounce that costs a quarter leaves 0.25, while an ignored or
        // broken block leaves 0.5.
        float health;
    };
    const Case cases[] = {
        {"level with the player: ignored", 0.2f, false, false, 0.5f},
        {"in fever: broken, health kept", 1.0f, true, true, 0.5f},
        {"not invincible: bounces off a quarter lighter", 1.0f, false, false, 0.25f},
    };
    for (const Case& c : cases) {
        Start();
        if (c.fever) player->UpdateFever(1);
        auto* block = MakeOnLayer<BlockEntity>("Block", Ahead(player, c.ahead));
        player->OnTriggerEnemy(ColliderOf(block));
        frames(40);
        EXPECT_EQ(block->destroyed(), c.broken) << c.name;
        EXPECT_FLOAT_EQ(player->healthValue(), c.health) << c.name;
        EXPECT_EQ(player->attackCount, 0) << c.name;
        controller->gameObject()->destroy();
        frames(1);
    }
}

TEST_F(Contacts, TheBossStopsThePlayerInTheLaneCentreAndCanBeBeaten) {
    Start();
    // Health 0.8 gives 80 hp, and the same scale gives the weight of 80 that sets the strength of
    // each blow.
    player->UpdateHealth(0.8f);
    player->UpdateFever(1);
    // Starts well off centre so that the glide to x = 0 can be seen.
    player->transform().setLocalPosition({1.5f, 0, 0});
    auto* boss = MakeOnLayer<BossEntity>("Boss", Ahead(player, 1));
    boss->maxHp = 60;
    boss->attackInterval = 1000; // it does not hit back here
    boss->Init(nullptr, config);
    player->OnTriggerEnemy(ColliderOf(boss));
    // No frame has run yet, so the targeting, the end of fever and the HUD calls must all happen
    // inside OnTriggerEnemy.
    EXPECT_EQ(player->curTargetBoss(), boss);
    EXPECT_EQ(player->hp(), 80);
    EXPECT_FALSE(player->fever());
    EXPECT_EQ(hud.bossTriggers, 1);
    EXPECT_EQ(hud.hides, 1);
    frames(40);
    EXPECT_NEAR(player->transform().localPosition().x, 0, 1e-4f);
    const float stoppedAt = mover->distanceTravelled();
    // Every press swings: 20 a blow at weight 80, so three blows beat 60.
    for (int i = 0; i < 3; ++i) {
        controller->OptPlayerAttack();
        // Gives each swing time to land before the next press: 60 - 3 * 20 = 0.
        frames(45);
    }
    EXPECT_TRUE(boss->dead());
    frames(20);
    EXPECT_TRUE(player->win());
    EXPECT_EQ(player->multi(), 1);
    EXPECT_FLOAT_EQ(mover->distanceTravelled(), stoppedAt);
}

// The hammer stand stops the player in the lane's centre, and the grab is taken even in fever.
TEST_F(Contacts, TheHammerStopsThePlayerAndEndsFeverSoTheGrabIsTaken) {
    Start();
    player->UpdateFever(1);
    player->transform().setLocalPosition({-1.2f, 0, 0});
    // Lets the fever state begin, so the grab below is known to start from fever and not from
    // running.
    frames(2);
    ASSERT_EQ(StateId(), T::fever);
    vr::SceneObject* hammer = vr::SceneObject::create("Hammer", items);
    hammer->setLayer(vr::Layers::nameToLayer("Hammer"));
    auto* col = hammer->addComponent<vr::BoxCollider>();
    // The stand needs no entity component: its layer and a collider are enough, and the player
    // keeps its transform.
    player->OnTriggerEnemy(*col);
    frames(3);
    EXPECT_EQ(player->hammer(), &hammer->transform());
    EXPECT_EQ(StateId(), T::grab);
    EXPECT_EQ(hud.bossTriggers, 1);
    const float stoppedAt = mover->distanceTravelled();
    frames(40);
    EXPECT_FLOAT_EQ(mover->distanceTravelled(), stoppedAt);
    EXPECT_NEAR(player->transform().localPosition().x, 0, 1e-4f);
}

TEST_F(Contacts, ObjectsWithoutTheirEntityOrOnOtherLayersAreIgnored) {
    Start();
    // "Hammer" is left out because a bare object on that layer is a valid stand.
    for (const char* layer : {"Enemy", "Block", "Boss", "Ground", "Default"}) {
        vr::SceneObject* o = vr::SceneObject::create("Bare", items);
        o->setLayer(vr::Layers::nameToLayer(layer));
        o->transform().setPosition(Ahead(player, 1));
        player->OnTriggerEnemy(*o->addComponent<vr::BoxCollider>());
    }
    frames(2);
    EXPECT_EQ(StateId(), T::run);
    EXPECT_FLOAT_EQ(player->healthValue(), 0.5f);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Contacts, ItemsAreMetThroughThePhysicsWorldAndBadOnesCountOncePerInterval) {
    Start();
    // Three units ahead at 6 a second is half a second away, so 40 frames are enough to reach it.
    auto* good = MakeOnLayer<ItemEntity>("Widget", Ahead(player, 3), "Apple");
    good->value = 0.1f;
    frames(40);
    EXPECT_FALSE(good->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(player->healthValue(), 0.6f);
    EXPECT_NEAR(player->feverProgress(), 0.025f, 1e-5f);
    auto* bad1 = MakeOnLayer<ItemEntity>("Widget", Ahead(player, 0), "Chips");
    auto* bad2 = MakeOnLayer<ItemEntity>("Widget", Ahead(player, 0), "Soda");
    bad1->value = bad2->value = -0.1f;
    // Both calls fall in one frame, so the second lies within the interval of the first: 0.6 - 0.1
    // = 0.5, not 0.4.
    player->OnGetItem(bad1);
    player->OnGetItem(bad2);
    EXPECT_FLOAT_EQ(player->healthValue(), 0.5f);
}

// The player's capsule is solid on a kinematic body: a solid block in the lane is met as a
// trigger one is, and neither a wall nor a loose crate moves the player off its line.
TEST_F(Contacts, TheSolidPlayerMeetsSolidObjectsAndIsNeverPushedAside) {
    Start();
    // The colliders are not made triggers, so these objects meet the player as solid bodies.
    auto solid = [&](const char* layer, vr::Vector3 ahead, vr::Vector3 size) {
        vr::SceneObject* o = vr::SceneObject::create("Solid", items);
        o->setLayer(vr::Layers::nameToLayer(layer));
        o->transform().setPosition(player->transform().position() + ahead);
        o->addComponent<vr::BoxCollider>()->setSize(size);
        return o;
    };
    auto* block = solid("Block", {0, 0.5f, 3}, {1, 1, 1})->addComponent<BlockEntity>();
    // A wall reaching into the lane from the right, and a loose crate on the player's line.
    solid("Default", {0.6f, 1, 8}, {1, 2, 1});
    vr::SceneObject* crate = solid("Default", {0, 0.5f, 12}, {1, 1, 1});
    crate->addComponent<vr::Rigidbody>()->setUseGravity(false);
    const float crateZ = crate->transform().position().z;
    // Five seconds: the crate is two seconds away at 6 a second, which leaves time for the bounce
    // and the slower pace after it.
    frames(300);
    EXPECT_FLOAT_EQ(player->healthValue(), 0.25f) << "the block bounced the player a quarter lighter";
    EXPECT_FALSE(block->destroyed());
    // Compared exactly, since even a tiny sideways push would break the rule.
    EXPECT_EQ(player->transform().localPosition().x, 0);
    EXPECT_GT(player->transform().position().z, crateZ + 1) << "the crate did not hold it";
    EXPECT_GT(crate->transform().position().z, crateZ) << "but it was shoved: the player is solid";
}

// Checks the multiple only: 3 is kept when a lower 2 follows. The null step stands for a win
// without a step object.
TEST_F(Contacts, AWinStepPaysCoinsOnlyWhenItBeatsTheBest) {
    Start();
    player->OnWinStep(3, nullptr);
    EXPECT_EQ(player->multi(), 3);
    player->OnWinStep(2, nullptr);
    EXPECT_EQ(player->multi(), 3);
    frames(2);
    EXPECT_TRUE(player->win());
}

} // namespace
} // namespace runner_test
