/*
 * Drives enemy, boss and block templates against a player in a running test level and checks
 * damage, kills, movement, resting and clean-up. Tests place an instance at an offset from the
 * player's current position, initialise it when it is an enemy, then step frames and read the
 * objects, the HUD counters and the controller's run record. A contact is either forced by calling
 * the trigger handler or left to the physics world. Frame counts stand for time at 60 frames a
 * second. Tables that need a fresh level destroy the controller and run one frame before the next
 * Start.
 */
#include <algorithm>
#include <functional>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/anim/ZTranslateAnim.h"
#include "game/runner/BlockEntity.h"
#include "game/runner/BossEntity.h"
#include "game/runner/EnemyEntity.h"
#include "game/runner/MActionStateType.h"
#include "game/util/DoActionDelay.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

using T = MActionStateType;

// Measured from where the player is at the moment of the call, so while the player runs the same
// offset gives a different point later. A negative offset lies behind.
vr::Vector3 Ahead(PlayerEntity* p, float ahead) { return p->transform().position() + vr::Vector3(0, 0, ahead); }
vr::Collider& PlayerCollider(PlayerEntity* p) { return *p->gameObject()->getComponent<vr::CapsuleCollider>(); }

// Placing and initialising are separate steps, so a test can alter an instance (its weight, speed
// or collider) before Init reads it.
class Enemies : public RunnerFixture {
protected:
    // A template instance at `pos` (world), not yet initialised.
    vr::SceneObject* Place(const char* path, vr::Vector3 pos) {
        // A template that fails to load is recorded as a failure and comes back as null, which
        // PlaceEnemy passes on for the caller to assert.
        auto tpl = vr::AssetDatabase::instance().load<vr::Template>(path);
        EXPECT_TRUE(tpl) << path;
        if (!tpl) return nullptr;
        vr::SceneObject* o = tpl->instantiate(items);
        o->transform().setPosition(pos);
        return o;
    }
    // A weight of 0 means the template keeps its own maxHp. Any other weight is written before
    // Init, which derives the enemy's shape and size from it.
    template <class E> E* PlaceEnemy(const char* path, vr::Vector3 pos, int weight = 0) {
        vr::SceneObject* o = Place(path, pos);
        E* e = o ? o->getComponent<E>() : nullptr;
        if (!e) return nullptr;
        if (weight) e->maxHp = weight;
        e->Init(nullptr, config);
        return e;
    }
    // An enemy with no current action reports 0 instead of dereferencing null.
    int EnemyState(const RoleEntity* e) const {
        const ActionState* a = e->curAction();
        return a ? a->stateId() : 0;
    }
    // Frames until `done` holds, at most `limit`; the number run.
    int RunUntil(const std::function<bool()>& done, int limit) {
        // The condition is tested before each frame, so one that already holds runs no frame and
        // gives 0. A result equal to the limit means it did not hold in time.
        int n = 0;
        for (; n < limit && !done(); ++n)
            frames(1);
        return n;
    }
};

TEST_F(Enemies, WeightSetsBlendShapesScaleAndColliderDepth) {
    struct Case {
        int weight;
        float shape0, shape1, scale, depthGrowth;
    };
    // Scale is weight / 100 and the depth grows by scale - 1. The first shape fills between 100
    // and 200, the second between 200 and 300, both stopping at 100. So 250 gives shapes 100 and
    // 50, scale 2.5 and growth 1.5, while 50 shrinks the depth by 0.5 and leaves the shapes at 0.
    const Case cases[] = {
        {50, 0, 0, 0.5f, -0.5f}, {100, 0, 0, 1, 0},          {150, 50, 0, 1.5f, 0.5f},
        {200, 100, 0, 2, 1},     {250, 100, 50, 2.5f, 1.5f}, {400, 100, 100, 4, 3},
    };
    // One level serves the whole table. No frame runs between Init and the checks, so Init itself
    // must have applied the sizes.
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        auto* enemy = PlaceEnemy<EnemyEntity>("Scene/Battle/Enemy/Enemy", Ahead(player, 20), c.weight);
        ASSERT_TRUE(enemy);
        vr::SkinnedMeshRenderer* mesh = enemy->skinnedMesh.get();
        ASSERT_TRUE(mesh);
        // Guards against an instance holding a reference to the mesh of some other enemy.
        ASSERT_EQ(mesh->gameObject()->getComponentInParent<EnemyEntity>(), enemy) << "its own body";
        EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), c.shape0);
        EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(1), c.shape1);
        EXPECT_NEAR(enemy->transform().localScale().y, c.scale, 1e-5f);
        EXPECT_NEAR(enemy->boxCollider()->size().z, enemy->colOriginalSize().z + c.depthGrowth, 1e-5f);
        EXPECT_EQ(enemy->boxCollider()->size().x, enemy->colOriginalSize().x);
    }
}

TEST_F(Enemies, BlowHurtsOnlyALighterPlayerOutOfFeverStillBehindTheEnemy) {
    // The gap in front of the player at contact is `ahead`; `after` is the health expected once
    // the blow has had time to land.
    struct Case {
        const char* name;
        int weight;
        float health;
        bool fever;
        float ahead;
        float after;
    };
    // Health counts as weight / 100: 0.9 is lighter than 100 and loses 0.25, leaving 0.65, but it
    // equals 90 and is left alone. At 0.15 ahead the enemy does not attack; at 0.5 the running
    // player is past it before the blow lands.
    const Case cases[] = {
        {"lighter: a quarter off", 100, 0.9f, false, 4, 0.65f},
        {"as heavy (and invincible): unhurt", 100, 1.0f, false, 4, 1.0f},
        {"as heavy: unhurt", 90, 0.9f, false, 4, 0.9f},
        {"heavy enemy hurts the healthy", 200, 0.95f, false, 4, 0.7f},
        {"in fever: unhurt", 200, 0.9f, true, 4, 0.9f},
        {"beside the player: no attack", 100, 0.5f, false, 0.15f, 0.5f},
        {"passed before the blow lands", 100, 0.5f, false, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        player->UpdateHealth(c.health);
        if (c.fever) player->UpdateFever(1);
        auto* enemy = PlaceEnemy<EnemyEntity>("Scene/Battle/Enemy/Enemy", Ahead(player, c.ahead), c.weight);
        ASSERT_TRUE(enemy);
        // Calling the handler directly fixes the distance at contact to the case's value, whatever
        // the size of the trigger box.
        enemy->OnTriggerPlayer(PlayerCollider(player));
        frames(10); // the blow has not landed yet
        EXPECT_FLOAT_EQ(player->healthValue(), c.health);
        frames(30);
        EXPECT_NEAR(player->healthValue(), c.after, 1e-5f);
        // The sound goes with lost health, so a blow that misses or does no harm must stay silent.
        EXPECT_EQ(controller->runRecord().sounds["damage"], c.after < c.health ? 1 : 0);
        controller->gameObject()->destroy();
        // Lets the destruction finish before the next case builds its level.
        frames(1);
    }
}

// Played through the physics world: the trigger reaches far enough ahead of the body that the
// blow still finds the enemy in front of a player at full speed, and an invincible player's
// swing kills it.
TEST_F(Enemies, MetOnTheTrackTheBlowLandsAndTheInvincibleKill) {
    struct Case {
        const char* path;
        float health;
        float after;
        int kills;
    };
    // The weights come from the templates here. Both losing cases drop by the same 0.25, and only
    // full health turns the meeting into a kill.
    const Case cases[] = {
        {"Scene/Battle/Enemy/Enemy", 0.6f, 0.35f, 0},
        {"Scene/Battle/Enemy/EnemyHeavy", 0.99f, 0.74f, 0},
        {"Scene/Battle/Enemy/Enemy", 1.0f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Start();
        player->UpdateHealth(c.health);
        auto* enemy = PlaceEnemy<EnemyEntity>(c.path, Ahead(player, 12));
        ASSERT_TRUE(enemy);
        // The enemy's position is read afresh each frame because a killed one is knocked ahead;
        // the player must get 1 unit past wherever it is.
        RunUntil([&] { return player->transform().position().z > enemy->transform().position().z + 1; }, 400);
        EXPECT_NEAR(player->healthValue(), c.after, 1e-5f);
        EXPECT_EQ(controller->runRecord().kills, c.kills);
        EXPECT_EQ(enemy->dead(), c.kills == 1);
        controller->gameObject()->destroy();
        frames(1);
    }
}

TEST_F(Enemies, AnEngagedWalkerStopsForGood) {
    Start();
    auto* walker = PlaceEnemy<EnemyEntity>("Scene/Battle/Enemy/EnemyWalker", Ahead(player, 20));
    ASSERT_TRUE(walker);
    ASSERT_TRUE(walker->moveHorizontal);
    frames(60); // 2 u/s to the left, turning 0.5 u inside the area's edge at -2.5
    EXPECT_NEAR(walker->transform().position().x, -2.0f, 0.1f);
    // Another second at 2 u/s brings it from -2 back to about 0, so anything right of -1 proves
    // that it turned.
    frames(60);
    EXPECT_GT(walker->transform().position().x, -1.0f);
    walker->OnTriggerPlayer(PlayerCollider(player));
    // The stop gets two frames to take effect before the position is noted.
    frames(2);
    const float x = walker->transform().position().x;
    frames(120); // through the attack and back to idle
    EXPECT_EQ(EnemyState(walker), T::idle);
    EXPECT_FLOAT_EQ(walker->transform().position().x, x);
}

TEST_F(Enemies, WalkersStandInALaneTooNarrowToTurn) {
    Build();
    // The corners move between Build and Init, so the level starts with the narrow lane in place.
    // Keeping 0.5 from the edges at ±0.55 would leave only -0.05 to 0.05 to walk in, so the walker
    // holds x = 0.
    scene->leftDown->setLocalPosition({-0.55f, 0, 0});
    scene->rightTop->setLocalPosition({0.55f, 0, 300});
    Init();
    controller->GameStart();
    auto* walker = PlaceEnemy<EnemyEntity>("Scene/Battle/Enemy/EnemyWalker", Ahead(player, 20));
    ASSERT_TRUE(walker);
    frames(60);
    EXPECT_FLOAT_EQ(walker->transform().position().x, 0);
}

// The death knock: a short, bounded flight ahead whatever the weight, then the body goes.
TEST_F(Enemies, TheDeadFlyOffAShortWayAndGo) {
    struct Case {
        int weight;
        float minDistance, maxDistance;
    };
    // Double the weight flies about half as far. Weight 0 is raised to 100 by Init and so shares
    // the range of 100.
    const Case cases[] = {{100, 4.5f, 11.5f}, {200, 2.2f, 5.8f}, {0, 4.5f, 11.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        Start();
        // The HUD counter carries over from case to case, unlike the run record, so it is compared
        // with its value at the start.
        const int hides = hud.hides;
        vr::SceneObject* o = Place("Scene/Battle/Enemy/Enemy", Ahead(player, 20));
        auto* enemy = o->getComponent<EnemyEntity>();
        // Set by hand because PlaceEnemy would take a weight of 0 as "keep the template's".
        enemy->maxHp = c.weight;
        enemy->Init(nullptr, config);
        EXPECT_EQ(enemy->maxHp, c.weight < 1 ? 100 : c.weight);
        // Measured at the body's middle (where it stands, upright): tumbling turns the feet about it.
        auto* box = o->getComponent<vr::BoxCollider>();
        auto middle = [&] { return enemy->transform().transformPoint(box->center()).z; };
        const float z0 = enemy->transform().position().z;
        enemy->ReceiveDeadlyDamage(player);
        frames(2);
        EXPECT_EQ(EnemyState(enemy), T::die);
        EXPECT_EQ(o->layer(), BattleController::layerIgnoreRaycast());
        // The body is now solid and moved by physics, so the ignored layer pair checked below is
        // what keeps it off the player.
        EXPECT_FALSE(o->getComponent<vr::BoxCollider>()->isTrigger());
        EXPECT_FALSE(enemy->rigidbody()->isKinematic());
        EXPECT_TRUE(vr::Physics::getIgnoreLayerCollision(o->layer(), MBattleController::layerPlayer()))
            << "the fallen body lands, but never shoves the player";
        EXPECT_FLOAT_EQ(box->size().z, box->size().x) << "no longer reaching ahead for a blow";
        EXPECT_EQ(hud.hides, hides + 1);
        EXPECT_EQ(controller->runRecord().kills, 1);
        frames(20); // 0.2 s of knock, and a little more
        // The dot product is the cosine of the tilt: 1 when upright, and below 0.9 once it leans
        // more than about 26 degrees.
        const float upright = glm::dot(enemy->transform().up(), vr::Vector3(0, 1, 0));
        EXPECT_LT(upright, 0.9f) << "it tumbles head over heels";
        const float flown = middle() - z0;
        EXPECT_GE(flown, c.minDistance);
        EXPECT_LE(flown, c.maxDistance);
        frames(30);
        EXPECT_NEAR(middle() - z0, flown, 0.05f) << "the knock is spent";
        // About 3.4 s after the hit the body is hidden; the object still exists and can be asked.
        frames(150);
        EXPECT_FALSE(o->activeSelf());
        controller->gameObject()->destroy();
        frames(1);
    }
}

// Away from the player an enemy rests unseen and out of the physics world; a walker's walk
// goes by the clock, so one that rested wakes where walking all along would have taken it.
TEST_F(Enemies, FarEnemiesRestAndAWalkerWakesWhereItsWalkTookIt) {
    // GameStart is left out, so the player stands still and the distances hold until the test
    // moves it.
    Build();
    Init();
    auto* far = PlaceEnemy<EnemyEntity>("Scene/Battle/Enemy/EnemyWalker", Ahead(player, 60));
    auto* near = PlaceEnemy<EnemyEntity>("Scene/Battle/Enemy/EnemyWalker", Ahead(player, 20));
    auto* behind = PlaceEnemy<EnemyEntity>("Scene/Battle/Enemy/Enemy", Ahead(player, -6));
    frames(2);
    EXPECT_FALSE(far->rc()->gameObject()->activeSelf());
    EXPECT_FALSE(far->boxCollider()->enabled());
    EXPECT_TRUE(near->rc()->gameObject()->activeSelf());
    EXPECT_TRUE(near->boxCollider()->enabled());
    EXPECT_FALSE(behind->rc()->gameObject()->activeSelf());
    const float restingX = far->transform().position().x;
    frames(100);
    EXPECT_FLOAT_EQ(far->transform().position().x, restingX) << "a resting walker writes nothing";
    const float walkedX = near->transform().position().x;
    // Now the far walker is 25 ahead and the near one 15 behind, so the two swap between resting
    // and awake.
    player->transform().setPosition(Ahead(player, 35));
    frames(2); // woken at the end of one frame, it walks in the next
    EXPECT_TRUE(far->rc()->gameObject()->activeSelf());
    EXPECT_TRUE(far->boxCollider()->enabled());
    // Both walkers began together from the same x, so a walk by the clock puts them at the same
    // place. The two frames since walkedX was read account for about 0.07 of the tolerance.
    EXPECT_NEAR(far->transform().position().x, walkedX, 0.1f);
    // After 102 frames, or 1.7 s, it has walked 3.4 units: 2 to the left and 1.4 back, which is
    // about -0.6.
    EXPECT_LT(walkedX, -0.5f) << "the awake one turned at the left margin on the way";
    EXPECT_FALSE(near->rc()->gameObject()->activeSelf()) << "passed by, it rests";
}

// The boss fight: the attack button swings as often as the swing allows (a press every
// 0.25 s) while the boss strikes on its timer; the stronger player wins, the weaker loses.
TEST_F(Enemies, TheBossByHealthOfATapper) {
    struct Case {
        float health;
        bool wins;
    };
    // The outcome flips between 0.7 and 0.6.
    const Case cases[] = {{1.0f, true}, {0.85f, true}, {0.7f, true}, {0.6f, false}, {0.45f, false}, {0.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        Start();
        player->UpdateHealth(c.health);
        auto* boss = PlaceEnemy<BossEntity>("Scene/Battle/Enemy/Boss", Ahead(player, 6));
        ASSERT_TRUE(boss);
        int frame = 0;
        // RunUntil asks the condition once per frame, so it doubles as the tapper. The counter
        // advances only while the player has a boss as target: the first press falls on the first
        // such frame, then on every 15th.
        const int ran = RunUntil(
            [&] {
                if (player->curTargetBoss() && frame++ % 15 == 0) controller->OptPlayerAttack();
                return player->win() || player->dead();
            },
            1200);
        EXPECT_LT(ran, 1200) << "the fight ends";
        EXPECT_EQ(player->win(), c.wins);
        EXPECT_EQ(boss->dead(), c.wins);
        // The multiplier stays at -1 unless the run is won.
        EXPECT_EQ(player->multi(), c.wins ? 1 : -1);
        EXPECT_EQ(controller->runRecord().kills, 0) << "the boss is no kill";
        controller->gameObject()->destroy();
        frames(1);
    }
}

TEST_F(Enemies, ABlockBreaksOnceEvenWhenHitTwiceInFever) {
    Start();
    player->UpdateFever(1);
    vr::SceneObject* o = Place("Scene/Battle/Enemy/Block", Ahead(player, 2));
    frames(1);
    auto* block = o->getComponent<BlockEntity>();
    ASSERT_EQ(block->rigids().size(), 3u);
    // Handles are copied because they turn null when a piece is destroyed, which the last loop
    // relies on.
    std::vector<vr::Handle<vr::Rigidbody>> pieces = block->rigids();
    vr::Collider& col = *o->getComponent<vr::BoxCollider>();
    player->OnTriggerEnemy(col);
    EXPECT_TRUE(block->destroyed());
    // The second trigger and the direct hit both reach a block that is already broken; blocks,
    // sound and push must still count one break.
    player->OnTriggerEnemy(col);
    block->GetHit(player);
    EXPECT_EQ(controller->runRecord().blocks, 1);
    EXPECT_EQ(controller->runRecord().sounds["sound_hit_ground"], 1);
    for (const auto& piece : pieces) {
        ASSERT_TRUE(piece);
        EXPECT_FALSE(piece->isKinematic());
        EXPECT_EQ(piece->gameObject()->getComponents<ZTranslateAnim>().size(), 1u) << "pushed once";
        EXPECT_EQ(piece->transform().parent(), controller->dynamicWidgetsNode());
    }
    const vr::Vector3 before = pieces[2]->transform().position();
    frames(30);
    EXPECT_EQ(o->getComponent<vr::Animator>()->currentStateName(), "Broken");
    EXPECT_GT(pieces[2]->transform().position().z, before.z + 1) << "flies away from the player";
    EXPECT_LT(pieces[2]->transform().localScale().x, 0.78f) << "shrinks";
    // With the 30 frames before, this makes 190, just past the 180 that 3 s take.
    frames(160);
    for (const auto& piece : pieces)
        EXPECT_FALSE(piece) << "gone after 3 s";
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Enemies, ABlockWithoutPiecesStillBreaksAndStopsItsParticles) {
    Start();
    // Made by hand with no pieces, only a child whose particles are already playing, so the break
    // has to manage without pieces and still find the emitter.
    auto* block = MakeOnLayer<BlockEntity>("Block", Ahead(player, 2));
    auto* dust = vr::SceneObject::create("Dust", &block->transform())->addComponent<vr::ParticleSystem>();
    dust->play();
    frames(1);
    block->GetHit(player);
    EXPECT_TRUE(block->destroyed());
    EXPECT_FALSE(dust->isEmitting());
    EXPECT_EQ(controller->runRecord().blocks, 1);
}

TEST_F(Enemies, AMovingBlockCrossesTheLaneAndBack) {
    Start();
    vr::SceneObject* o = Place("Scene/Battle/Enemy/BlockMoving", Ahead(player, 30));
    const float z = o->transform().position().z;
    // Both bounds start at 0 and can only widen, so passing 0.9 on each side shows that the block
    // crossed the middle.
    float lo = 0, hi = 0;
    for (int i = 0; i < 360; ++i) {
        frames(1);
        lo = std::min(lo, o->transform().position().x);
        hi = std::max(hi, o->transform().position().x);
        ASSERT_FLOAT_EQ(o->transform().position().z, z);
    }
    EXPECT_LT(lo, -0.9f);
    EXPECT_GT(hi, 0.9f);
    EXPECT_TRUE(log.errors().empty());
}

// Knocks, hides and flying pieces still pending when the level goes: nothing touches the dead.
TEST_F(Enemies, TheLevelGoesWithDelaysPending) {
    Start();
    auto* enemy = PlaceEnemy<EnemyEntity>("Scene/Battle/Enemy/Enemy", Ahead(player, 3));
    vr::SceneObject* o = Place("Scene/Battle/Enemy/Block", Ahead(player, 4));
    frames(1);
    enemy->ReceiveDeadlyDamage(player);
    o->getComponent<BlockEntity>()->GetHit(player);
    frames(2);
    // Without delays waiting at this point the destruction below would prove nothing.
    ASSERT_GT(DoActionDelay::instance()->PendingCount(), 0u);
    controller->gameObject()->destroy();
    // Four seconds outlast the 3 s that flying pieces live, so the delays come due after their
    // targets are gone and must drain without an error.
    frames(240);
    EXPECT_EQ(DoActionDelay::instance()->PendingCount(), 0u);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Enemies, TemplatesLackingAPartStayInertWithOneError) {
    Start();
    vr::SceneObject* o = Place("Scene/Battle/Enemy/Enemy", Ahead(player, 5));
    // Removed at once rather than at the end of a frame, so that Init already finds it missing.
    vr::SceneObject::destroyNow(o->getComponent<vr::BoxCollider>());
    auto* enemy = o->getComponent<EnemyEntity>();
    // A negative speed is replaced by 2 even on an enemy that ends up inert.
    enemy->moveHorSpeed = -3;
    enemy->Init(nullptr, config);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("\"Enemy\" has no collider"), std::string::npos);
    EXPECT_TRUE(enemy->inert());
    EXPECT_FLOAT_EQ(enemy->moveHorSpeed, 2);
    enemy->OnTriggerPlayer(PlayerCollider(player));
    frames(40);
    // Still the starting health: a working enemy would have taken 0.25 from a player this light.
    EXPECT_FLOAT_EQ(player->healthValue(), 0.5f);
    EXPECT_FALSE(controller->gameEnd());
}

} // namespace
} // namespace runner_test
