/*
 * Checks that objects far from the player are taken out of physics and come back unchanged when
 * the player nears. Objects have to be placed between Build() and Init(), so that their authored
 * collider states can be recorded before the level starts putting them to rest. The player is then
 * moved by setting its position, with one frame for the objects to react. Spent objects are the
 * exception: they must play out however far away the player is.
 */
#include <map>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "game/runner/BlockEntity.h"
#include "game/runner/EnemyEntity.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

// Track objects far along the track from the player rest out of the physics world and wake
// as it nears; what an object's own rules switched off stays off.
class TrackRest : public RunnerFixture {
protected:
    // Returns null after a failed expectation when the template is missing, since a gtest
    // assertion cannot return from a function with a result. Callers check the pointer or rely on
    // the asset being there.
    vr::SceneObject* Place(const char* path, float z) {
        auto tpl = vr::AssetDatabase::instance().load<vr::Template>(path);
        EXPECT_TRUE(tpl) << path;
        if (!tpl) return nullptr;
        vr::SceneObject* o = tpl->instantiate(items);
        o->transform().setPosition({0, 0, z});
        return o;
    }
    // Each collider of the object (awake, as authored) and whether it is on.
    static std::map<vr::Collider*, bool> Switches(vr::SceneObject* o) {
        std::map<vr::Collider*, bool> on;
        // Keeps each collider's own switch, which stays true even when a parent object is
        // inactive. The map is keyed by pointer, so comparing two of them also demands the same
        // colliders.
        for (vr::Collider* c : o->getComponentsInChildren<vr::Collider, true>(true)) on[c] = c->enabled();
        return on;
    }
    void MovePlayerTo(float z) {
        player->transform().setPosition({0, 0, z});
        frames(1);
    }
};

TEST_F(TrackRest, EveryKindRestsFarAndWakesAsThePlayerNears) {
    const char* kinds[] = {"Scene/Battle/Widget/Apple",   "Scene/Battle/Widget/HealItem", "Scene/Battle/Widget/DoorPair",
                           "Scene/Battle/Widget/Wall",    "Scene/Battle/Widget/JumpPad",  "Scene/Battle/Widget/TripBar",
                           "Scene/Battle/Widget/SpringPlate", "Scene/Battle/Enemy/Block",  "Scene/Battle/Enemy/EnemyWalker"};
    Build();
    std::map<std::string, std::pair<vr::SceneObject*, std::map<vr::Collider*, bool>>> placed;
    for (const char* kind : kinds) {
        // Placed at z 80, to be far from the player at the start; the later move to 60 leaves 20
        // units, which must be near enough to wake them.
        vr::SceneObject* o = Place(kind, 80);
        ASSERT_TRUE(o);
        placed[kind] = {o, Switches(o)};
    }
    Init();
    frames(2);
    for (auto& [kind, entry] : placed) {
        SCOPED_TRACE(kind);
        // Asks for the effective state, so an object may rest by switching off the collider or the
        // object that holds it.
        for (auto& [collider, on] : entry.second) EXPECT_FALSE(collider->isActiveAndEnabled());
    }
    MovePlayerTo(60);
    for (auto& [kind, entry] : placed) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Switches(entry.first), entry.second) << "the same parts, and only those, are on again";
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(TrackRest, WhatTheObjectSwitchedOffStaysOffAndTheSpentRestNoMore) {
    Build();
    vr::SceneObject* item = Place("Scene/Battle/Widget/Apple", 20);
    // A second collider, off from the start. Waking must restore the earlier state and not simply
    // switch everything on.
    auto* spare = item->addComponent<vr::BoxCollider>();
    spare->setIsTrigger(true);
    spare->setEnabled(false);
    auto* block = Place("Scene/Battle/Enemy/Block", 20)->getComponent<BlockEntity>();
    auto* enemy = Place("Scene/Battle/Enemy/Enemy", 22)->getComponent<EnemyEntity>();
    Init();
    frames(2);
    // Both are spent while the player is still close, then given two frames to begin their knock
    // and burst before the player moves away.
    block->GetHit(player);
    enemy->ReceiveDeadlyDamage(player);
    frames(2);
    MovePlayerTo(120); // everything is far behind
    EXPECT_FALSE(item->getComponent<vr::BoxCollider>()->enabled()) << "the item rests";
    EXPECT_TRUE(enemy->rc()->gameObject()->activeSelf()) << "a beaten enemy flies on to its end";
    EXPECT_TRUE(enemy->boxCollider()->enabled());
    EXPECT_TRUE(block->gameObject()->getComponent<vr::Animator>()->enabled()) << "a broken block bursts on";
    // Ten units before the item, so it wakes again.
    MovePlayerTo(10);
    EXPECT_TRUE(item->getComponent<vr::BoxCollider>()->enabled());
    EXPECT_FALSE(spare->enabled()) << "switched off before it rested, it stays off";
    controller->gameObject()->destroy();
    frames(200); // the level goes with rests, knocks and bursts behind it
    EXPECT_TRUE(log.errors().empty());
}

} // namespace
} // namespace runner_test
