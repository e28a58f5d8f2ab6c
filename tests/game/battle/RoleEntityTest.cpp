/*
 * Tests what a role does in a running battle: taking damage, moving, staying inside the map,
 * setting up its body and loading its model, along with the ragdoll, rest detection and trigger
 * helpers it works with. Roles hang under the controller's node for dynamic objects, and frames
 * are run wherever movement, buffs or physics need time. Expected positions come from speed times
 * time at 60 frames a second, with tolerances where the physics engine has a say. Ragdolls and
 * model prefabs are built by the tests, so no game assets are needed.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/BattleBuffDamage.h"
#include "game/battle/ColliderTrigger.h"
#include "game/battle/MoveJudgeObj.h"
#include "game/battle/RagdollCtrl.h"
#include "game/role/RoleAppearenceBase.h"
#include "game/role/ZRoleCtrl.h"
#include "tests/engine/assets/AssetTree.h"
#include "tests/game/battle/BattleTestKit.h"

namespace battle_test {
namespace {

class Role : public BattleFixture {
protected:
    DecidedController* controller = MakeController(MakeScene());

    PlainRole* MakeRole(vr::Transform* parent = nullptr) {
        if (!parent) parent = controller->dynamicWidgetsNode();
        // The world position is set after parenting, so the role stands at (5, 0, 5) whatever
        // offset its parent has.
        auto* role = vr::SceneObject::create("Role", parent)->addComponent<PlainRole>();
        role->transform().setPosition({5, 0, 5});
        return role;
    }
};

TEST_F(Role, DamageKeepsHitPointsWithinRange) {
    struct Case {
        int first, then, hp;
        // From 100 hit points: 150 stops at 0; 10 and then -30 would reach 120 and is capped at
        // 100; 40 and 25 leave 35. The last row heals a full role, then deals the largest int,
        // which must end at 0 without wrapping round.
        bool dead;
    } cases[] = {{150, 0, 0, true}, {10, -30, 100, false}, {40, 25, 35, false}, {-5, 2147483647, 0, true}};
    for (const auto& c : cases) {
        PlainRole* role = MakeRole();
        role->ReceiveDamage(c.first);
        role->ReceiveDamage(c.then);
        EXPECT_EQ(role->hp(), c.hp) << c.first << " then " << c.then;
        EXPECT_EQ(role->dead(), c.dead);
    }
    PlainRole* role = MakeRole();
    role->ReceiveDamage(30);
    // A deadly hit needs no attacker and takes whatever is left, here 70. Revive then gives the
    // full 100, not the 70 from before the hit.
    role->ReceiveDeadlyDamage(nullptr);
    EXPECT_EQ(role->hp(), 0);
    role->Revive({0, 0, 0});
    EXPECT_EQ(role->hp(), 100);
}

TEST_F(Role, AHitIsKeptAsADamageBuffForOneBattleSecond) {
    PlainRole* attacker = MakeRole();
    PlainRole* role = MakeRole();
    // The battle is started before the hit so that the frames counted below belong to a running
    // battle.
    controller->GameStart();
    role->ReceiveDamage(attacker, 12);
    ASSERT_EQ(role->buffs().size(), 1u);
    // The role's list owns the buff. This pointer is borrowed and mustn't be used after the frames
    // below, which remove it.
    auto* hit = dynamic_cast<BattleBuffDamage*>(role->buffs().items()[0].get());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->damage, 12);
    EXPECT_EQ(hit->attacker.get(), attacker);
    EXPECT_EQ(hit->receiver.get(), role);
    EXPECT_EQ(hit->position, role->transform().position());
    // 59 frames are just short of a second and 62 just past it. The gap leaves room for rounding
    // and for the frame in which the buff is removed.
    frames(59);
    EXPECT_EQ(role->buffs().size(), 1u);
    frames(3);
    EXPECT_TRUE(role->buffs().empty());
}

TEST_F(Role, MovingNowhereStandsStillWithoutTurning) {
    PlainRole* role = MakeRole();
    // A turn of 30 degrees to start with, so that a reset to no rotation would be noticed too.
    role->transform().setLocalEulerAngles({0, 30, 0});
    const vr::Quaternion before = role->transform().localRotation();
    // A zero direction can't be normalised, so it has to give a zero vector instead of NaN. The
    // speed is still stored.
    role->Move({0, 0, 0}, 5);
    EXPECT_EQ(role->moveVec(), vr::Vector3(0.f));
    EXPECT_EQ(role->curMoveSpeed(), 5);
    EXPECT_EQ(role->transform().localRotation(), before);
    role->Move({0, 7, 0}, 2); // straight up: no heading on the ground
    EXPECT_EQ(role->transform().localRotation(), before);
    // The direction is brought to length 1 before the speed is applied: (0, 7, 0) at speed 2 gives
    // (0, 2, 0), not 14.
    EXPECT_EQ(role->moveVec(), vr::Vector3(0, 2, 0));
}

TEST_F(Role, MovingTurnsTowardsTheHeadingBitByBit) {
    PlainRole* role = MakeRole();
    // Each Move turns the role only part of the way, so it is repeated for two seconds, until the
    // turn is within half a degree of 90.
    for (int i = 0; i < 120; ++i) {
        role->Move({1, 0, 0}, 3);
        engine.frame();
    }
    EXPECT_NEAR(role->transform().eulerAngles().y, 90, 0.5f);
    // Angles start at +z and grow towards +x, so (1, -1) is 135. No direction gives 180, a real
    // angle, which is why Move has to catch a missing heading before it turns the role.
    EXPECT_EQ(RoleEntity::DirToRotateAngle({1, -1}), 135);
    EXPECT_EQ(RoleEntity::DirToRotateAngle({0, 0}), 180);
}

TEST_F(Role, ClampingWritesTheWorldPositionUnderAnOffsetParent) {
    vr::SceneObject* parent = vr::SceneObject::create("Offset", controller->dynamicWidgetsNode());
    // The parent makes local and world positions differ by 100 in x. Writing the clamped world
    // value as a local one would put the role near x = 100.
    parent->transform().setPosition({100, 0, 0});
    PlainRole* inside = MakeRole(&parent->transform());
    PlainRole* outside = MakeRole(&parent->transform());
    outside->transform().setPosition({-3, 1, 50});
    frames(3);
    EXPECT_EQ(inside->transform().position(), vr::Vector3(5, 0, 5)) << "an entity inside the area stays put";
    // x is raised from -3 to 0 and z cut from 50 to 40. The height isn't clamped and stays 1.
    EXPECT_EQ(outside->transform().position(), vr::Vector3(0, 1, 40));
    // Writing back even an unchanged position could flag the transform as moved. The flag is
    // cleared by hand, so the two frames after it show whether clamping leaves a role at rest
    // alone.
    inside->transform().setHasChanged(false);
    frames(2);
    EXPECT_TRUE(inside->inStay()) << "an entity at rest is not flagged as moved";
}

TEST_F(Role, ASecondInitReusesCapsuleAndBody) {
    PlainRole* role = MakeRole();
    // Added before the first Init, so both the component from a template and the one from an
    // earlier Init have to be found and reused.
    role->gameObject()->addComponent<vr::CapsuleCollider>(); // as a template might carry
    role->Init(0, 0, 0.4f, 1.8f, 2.f, true);
    MultiStateRouting<BattleBuff>* router = role->buffDispacher();
    role->Init(0, 0, 0.5f, 2.f, 3.f, false);
    EXPECT_EQ(role->buffDispacher(), router) << "a new router would enter the live buffs again";
    EXPECT_EQ(role->gameObject()->getComponents<vr::CapsuleCollider>().size(), 1u);
    EXPECT_EQ(role->gameObject()->getComponents<vr::Rigidbody>().size(), 1u);
    vr::CapsuleCollider* capsule = role->capsuleCollider();
    EXPECT_EQ(capsule->radius(), 0.5f);
    // The centre sits at half the height of 2, which puts the capsule's foot at the role's origin.
    EXPECT_EQ(capsule->center(), vr::Vector3(0, 1, 0));
    EXPECT_FALSE(capsule->isTrigger());
    EXPECT_EQ(role->rigidbody()->mass(), 3.f);
    EXPECT_FALSE(role->rigidbody()->useGravity());
    // Physics mustn't tip the capsule over; turning is left to Move.
    EXPECT_TRUE(role->rigidbody()->freezeRotation());
    EXPECT_NE(router, nullptr);
}

TEST_F(Role, WalksThreeUnitsASecondThroughEnginePhysics) {
    vr::SceneObject* ground = vr::SceneObject::create("Ground");
    ground->addComponent<vr::PlaneCollider>();
    PlainRole* role = MakeRole();
    role->transform().setPosition({5, 0.01f, 2});
    role->Init(0, 0, 0.4f, 1.8f, 1.f, true);
    // The role starts slightly above the plane. Without these frames the drop would count as a
    // change of height during the walk.
    frames(30); // settle on the ground
    const vr::Vector3 start = role->transform().position();
    for (int i = 0; i < 120; ++i) {
        role->Move({0, 0, 1}, RoleEntity::roleDefaultSpeed);
        engine.frame();
    }
    const vr::Vector3 end = role->transform().position();
    // Two seconds at 3 units a second make 6.
    EXPECT_NEAR(end.z - start.z, 6.f, 0.15f);
    EXPECT_NEAR(end.x, start.x, 1e-3f);
    EXPECT_NEAR(end.y, start.y, 0.02f) << "the body keeps its own vertical velocity";
    // The measured vector is the distance over the last five frames, 3 * 5 / 60 = 0.25, and not a
    // speed per second.
    EXPECT_NEAR(role->realMoveVec().z, 3.f * 5 / 60, 0.02f) << "measured over five frames";
    role->StopMove();
    // Ten more frames at walking speed would add 0.5, ten times the tolerance, so a role that kept
    // sliding would fail.
    frames(10);
    EXPECT_NEAR(role->transform().position().z, end.z, 0.05f);
}

// A model whose jointed bones lie under "Bones", plus a loose body that has no joint.
vr::SceneObject* MakeRagdollModel(vr::Transform* parent) {
    vr::SceneObject* model = vr::SceneObject::create("Model", parent);
    model->addComponent<vr::Animator>();
    vr::SceneObject* bones = vr::SceneObject::create("Bones", &model->transform());
    // A chain from the hip up; the hip hangs on the chest, so no bone is pinned to the world.
    std::vector<vr::Rigidbody*> chain;
    std::vector<vr::ConeTwistJoint*> joints;
    float y = 0;
    for (const char* name : {"Hip", "Chest", "Head"}) {
        vr::SceneObject* bone = vr::SceneObject::create(name, &bones->transform());
        bone->transform().setLocalPosition({0, y, 0});
        y += 0.5f;
        // The bones are 0.5 apart and the spheres 0.4 across, so neighbours don't overlap and push
        // each other away.
        bone->addComponent<vr::SphereCollider>()->setRadius(0.2f);
        chain.push_back(bone->addComponent<vr::Rigidbody>());
        joints.push_back(bone->addComponent<vr::ConeTwistJoint>());
    }
    // Connected after the loop because the hip's joint refers to the chest, which doesn't exist
    // yet when the hip is made.
    joints[0]->setConnectedBody(chain[1]);
    joints[1]->setConnectedBody(chain[0]);
    joints[2]->setConnectedBody(chain[1]);
    vr::SceneObject* loose = vr::SceneObject::create("Loose", &bones->transform());
    loose->addComponent<vr::SphereCollider>();
    // Kinematic from the start, so that a switch to ragdoll that wrongly takes in this body shows
    // as a change.
    loose->addComponent<vr::Rigidbody>()->setIsKinematic(true);
    return model;
}

TEST_F(Role, RagdollSwitchesJointedBonesAndTheAnimator) {
    PlainRole* role = MakeRole();
    vr::SceneObject* model = MakeRagdollModel(&role->transform());
    // The model is inactive while the component is added, so that rigidsParent is set before
    // activation. The bones are checked right after activation, with no frame in between.
    model->setActive(false);
    auto* ragdoll = model->addComponent<RagdollCtrl>();
    ragdoll->rigidsParent = &model->findChild("Bones")->transform();
    model->setActive(true);
    ASSERT_EQ(ragdoll->rigids().size(), 3u) << "the body without a joint is not a bone";
    // Both flags change together: an animated bone is moved by the model and pushes nothing, a
    // free one is moved by physics and collides.
    auto bonesAre = [&](bool kinematic, bool trigger) {
        for (const auto& body : ragdoll->rigids()) {
            EXPECT_EQ(body->isKinematic(), kinematic) << body->gameObject()->name();
            EXPECT_EQ(body->gameObject()->getComponent<vr::SphereCollider>()->isTrigger(), trigger);
        }
    };
    ragdoll->ShowNormal();
    bonesAre(true, true);
    EXPECT_TRUE(model->getComponent<vr::Animator>()->enabled());
    // The animator has to stop here, or it would go on posing the bones that physics now moves.
    ragdoll->ShowRagdoll();
    EXPECT_TRUE(ragdoll->showingRagdoll());
    bonesAre(false, false);
    EXPECT_FALSE(model->getComponent<vr::Animator>()->enabled());
    EXPECT_TRUE(model->findChild("Bones/Loose")->getComponent<vr::Rigidbody>()->isKinematic());
    ragdoll->ShowNormal();
    bonesAre(true, true);
}

TEST_F(Role, ARagdollFallsUnderPhysicsAndAnAnimatedOneHolds) {
    vr::SceneObject::create("Ground")->addComponent<vr::PlaneCollider>();
    PlainRole* role = MakeRole();
    vr::SceneObject* model = MakeRagdollModel(&role->transform());
    // Raises the hip to a height of 2, so there is room to fall and a kinematic bone that fell
    // anyway would be noticed.
    model->transform().setLocalPosition({0, 2, 0});
    model->setActive(false);
    auto* ragdoll = model->addComponent<RagdollCtrl>();
    ragdoll->rigidsParent = &model->findChild("Bones")->transform();
    model->setActive(true);
    ragdoll->ShowNormal();
    vr::Transform& hip = model->findChild("Bones/Hip")->transform();
    frames(30);
    EXPECT_NEAR(hip.position().y, 2, 1e-4f) << "kinematic bones follow the model";
    ragdoll->ShowRagdoll();
    frames(90);
    // A sphere of radius 0.2 lying on the plane has its centre near 0.2. Above 0.5 the hip would
    // still be held up, and below 0.1 it would have sunk into the ground.
    EXPECT_LT(hip.position().y, 0.5f) << "free bones fall to the ground";
    EXPECT_GT(hip.position().y, 0.1f);
}

// A role look with no skins to choose from.
class PlainLook : public RoleAppearenceBase {
    VR_COMPONENT(PlainLook, RoleAppearenceBase)
public:
    vr::SceneObject* Model() const override { return nullptr; }
};
// The prefab below names this type as text, so it must be registered before the loader can create
// it.
VR_REGISTER_COMPONENT(PlainLook);

TEST_F(Role, AModelLoadsByRoleIdAndAnotherInitReplacesIt) {
    vr::test::AssetTree tree;
    // The role id is both folder and file name: Init with 95 looks for Roles/95/95.prefab.
    tree.write("Roles/95/95.prefab", R"({"name": "95", "components": [
        {"type": "ZRoleCtrl", "m_RoleId": 95, "m_RoleAppearence": {"ref": ""}}, {"type": "PlainLook"}],
        "children": [{"name": "Model", "components": [{"type": "Animator"}, {"type": "RagdollCtrl"}]}]})");
    PlainRole* role = MakeRole();
    role->Init(95, 0, 0.4f, 1.8f, 1.f, false);
    ZRoleCtrl* first = role->rc();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &role->transform());
    EXPECT_EQ(role->animator(), first->gameObject()->findChild("Model")->getComponent<vr::Animator>());
    EXPECT_NE(role->ragdollCtrl(), nullptr) << "the model's ragdoll serves the role";
    // A handle turns false once its object is destroyed, whereas the plain pointer first would
    // dangle after the next Init.
    const vr::Handle<ZRoleCtrl> old(first);
    role->Init(95, 0, 0.4f, 1.8f, 1.f, false);
    EXPECT_FALSE(old) << "the old model goes";
    EXPECT_NE(role->rc(), nullptr);
    ZRoleCtrl* second = role->rc();
    role->Init(0, 0, 0.4f, 1.8f, 1.f, false);
    EXPECT_EQ(role->rc(), second) << "role id 0 keeps the model";
    frames(1);
    EXPECT_EQ(role->gameObject()->getComponentsInChildren<ZRoleCtrl>().size(), 1u);
    // The index into the error list is evaluated only when the check fails, so an empty list does
    // no harm.
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    // There is no prefab for 96. This comes last because the error it logs would break the check
    // for an empty log.
    role->Init(96, 0, 0.4f, 1.8f, 1.f, false);
    EXPECT_FALSE(log.errors().empty()) << "a role without a template is reported";
}

TEST_F(Role, MoveJudgeEndsAfterThirtyRestingFramesInAll) {
    auto* judge = vr::SceneObject::create("Crate")->addComponent<MoveJudgeObj>();
    frames(1);
    judge->BeginReact();
    // Ten resting frames count, the frame with the move doesn't, and 19 more make 29, one short of
    // the end. The next frame completes 30. A move therefore pauses the count and doesn't restart
    // it, or thirty frames would be needed after it.
    frames(10);
    judge->transform().setPosition({0, 0, 1});
    frames(1);
    EXPECT_FALSE(judge->reactEnd());
    frames(19);
    EXPECT_FALSE(judge->reactEnd());
    frames(1);
    EXPECT_TRUE(judge->reactEnd());
    EXPECT_FALSE(judge->beginedReact());
}

TEST_F(Role, ColliderTriggerForwardsContactsWithTheOtherCollider) {
    vr::SceneObject* pad = vr::SceneObject::create("Pad");
    pad->addComponent<vr::SphereCollider>()->setIsTrigger(true);
    auto* trigger = pad->addComponent<ColliderTrigger>();
    std::vector<std::string> seen;
    trigger->callbacks.onTriggerEnter = [&](ColliderTrigger& t, vr::Collider& other) {
        EXPECT_EQ(&t, trigger);
        seen.push_back("enter " + other.gameObject()->name());
    };
    trigger->callbacks.onTriggerExit = [&](ColliderTrigger&, vr::Collider& other) {
        seen.push_back("exit " + other.gameObject()->name());
    };
    vr::SceneObject* ball = vr::SceneObject::create("Ball");
    // The ball starts well clear of the pad, so the first contact comes from the move and not from
    // where it was created. Being kinematic, it stays where it is put.
    ball->transform().setPosition({0, 5, 0});
    ball->addComponent<vr::SphereCollider>();
    ball->addComponent<vr::Rigidbody>()->setIsKinematic(true);
    frames(2);
    ball->transform().setPosition({0, 0, 0});
    // Two frames give physics time to notice each move. The ball stays inside for both, and the
    // exact list below shows that this brings one enter, not one per frame.
    frames(2);
    ball->transform().setPosition({0, 5, 0});
    frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(trigger->col(), pad->getComponent<vr::SphereCollider>());
}

} // namespace
} // namespace battle_test
