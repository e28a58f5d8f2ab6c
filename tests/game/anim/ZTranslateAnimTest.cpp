#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/anim/ZTranslateAnim.h"
#include "tests/support/LogCapture.h"

using vr::Vector3;

namespace {

class ZTranslateAnimTest : public ::testing::Test {
protected:
    vr::Engine engine; // headless: 1/60 s frames, one physics step each

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    ZTranslateAnim* spawn(const std::string& name = "Mover", Vector3 at = Vector3(0.f)) {
        vr::SceneObject* o = vr::SceneObject::create(name);
        o->transform().setPosition(at);
        auto* anim = o->addComponent<ZTranslateAnim>();
        frames(1); // its first frame
        return anim;
    }
    // What each physics step moved the object, as a speed.
    std::vector<float> stepSpeeds(ZTranslateAnim* anim, int steps) {
        std::vector<float> out;
        for (int i = 0; i < steps; ++i) {
            const float before = anim->transform().position().z;
            frames(1);
            out.push_back((anim->transform().position().z - before) / vr::Time::fixedDeltaTime());
        }
        return out;
    }
    // Steps until a running move-to arrives (at most `limit`).
    int stepsToArrive(ZTranslateAnim* anim, int limit = 240) {
        int steps = 0;
        for (; anim->moveToTarget && steps < limit; ++steps) frames(1);
        return steps;
    }
};

struct FadeCase {
    const char* name;
    float power, atten, mass;
    std::vector<float> speeds; // per step, then nothing
};

class MomentaryFade : public ZTranslateAnimTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(MomentaryFade, ForceLosesAttenEveryStepUntilUsedUp) {
    const FadeCase& c = GetParam();
    ZTranslateAnim* anim = spawn();
    anim->m = c.mass;
    anim->AddMomentaryForce({{0, 0, 1}, c.power, c.atten});
    const auto speeds = stepSpeeds(anim, static_cast<int>(c.speeds.size()) + 2);
    for (size_t i = 0; i < c.speeds.size(); ++i) EXPECT_NEAR(speeds[i], c.speeds[i], 1e-3f) << "step " << i;
    EXPECT_FLOAT_EQ(speeds[c.speeds.size()], 0.f);
    EXPECT_TRUE(anim->velocityList().empty());
}

INSTANTIATE_TEST_SUITE_P(Forces, MomentaryFade,
                         ::testing::Values(FadeCase{"Power10Atten1_8", 10, 1.8f, 1, {10, 8.2f, 6.4f, 4.6f, 2.8f, 1.0f}},
                                           FadeCase{"DefaultAtten", 5, 1, 1, {5, 4, 3, 2, 1}},
                                           FadeCase{"HeavierHalvesTheSpeed", 6, 2, 2, {3, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

class BadMass : public ZTranslateAnimTest, public ::testing::WithParamInterface<float> {};

// Zero or less used to give infinite or backward speeds: the mass counts as 1, said once.
TEST_P(BadMass, CountsAsOneAndIsReportedOnce) {
    ZTranslateAnim* anim = spawn("Shard");
    anim->m = GetParam();
    vr::test::LogCapture logs;
    anim->AddMomentaryForce({{0, 0, 1}, 3, 1});
    anim->AddContinuesForce({{0, 0, 1}, 2, 1});
    const auto speeds = stepSpeeds(anim, 4);
    for (size_t i = 0; i < speeds.size(); ++i)
        EXPECT_NEAR(speeds[i], 2.f + std::max(3.f - i, 0.f), 1e-3f) << "step " << i;
    ASSERT_EQ(logs.errors().size(), 1u);
    EXPECT_NE(logs.errors().front().find("Shard"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Masses, BadMass, ::testing::Values(0.f, -2.f, std::nanf("")));

TEST_F(ZTranslateAnimTest, OppositeForcesCancelAndSteadyOnesDoNotFade) {
    ZTranslateAnim* anim = spawn();
    anim->AddMomentaryForce({{0, 0, 1}, 6, 1});
    anim->AddMomentaryForce({{0, 0, -3}, 6, 1}); // direction is normalised
    for (float s : stepSpeeds(anim, 8)) EXPECT_NEAR(s, 0.f, 1e-4f);

    anim->AddContinuesForce({{0, 0, 1}, 2, 1});
    for (float s : stepSpeeds(anim, 5)) EXPECT_NEAR(s, 2.f, 1e-3f);
    // An extra speed for one step only.
    ZTranslateAnim::AddVelValueForOneFrame(anim->continuesVelocityList(), 3);
    EXPECT_EQ(anim->continuesVelocityList().front().tempValue(), 3.f);
    anim->ClearVelocity();
    EXPECT_NEAR(stepSpeeds(anim, 1).front(), 0.f, 1e-4f);
}

TEST_F(ZTranslateAnimTest, BodyModeKeepsFallingUnderSidewaysForcesAndLiftsOnUpwardOnes) {
    vr::SceneObject* o = vr::SceneObject::create("Enemy");
    o->transform().setPosition({0, 50, 0});
    o->addComponent<vr::BoxCollider>();
    vr::Rigidbody* body = o->addComponent<vr::Rigidbody>();
    auto* anim = o->addComponent<ZTranslateAnim>();
    EXPECT_TRUE(anim->isRigidBody());
    frames(30);
    const float falling = body->velocity().y;
    EXPECT_LT(falling, -4.f);

    anim->AddMomentaryForce({{1, 0, 0}, 10, 1});
    frames(1);
    const float g = 9.81f / 60.f;
    EXPECT_NEAR(body->velocity().x, 10.f, 1e-3f);
    EXPECT_NEAR(body->velocity().y, falling - g, 1e-3f);

    anim->ClearVelocity();
    anim->AddMomentaryForce({{0, 1, 0}, 5, 1});
    frames(1);
    EXPECT_NEAR(body->velocity().y, 5.f - g, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 0.f, 1e-3f);
}

TEST_F(ZTranslateAnimTest, BodyModeWithoutABodyLogsAndSkips) {
    ZTranslateAnim* anim = spawn("Widget");
    anim->setIsRigidBody(true);
    anim->AddMomentaryForce({{0, 0, 1}, 5, 1});
    vr::test::LogCapture logs;
    frames(1);
    EXPECT_TRUE(logs.contains("rigidbody null :Widget"));
    EXPECT_EQ(anim->transform().position(), Vector3(0.f));
}

TEST_F(ZTranslateAnimTest, MoveToArrivesOnTimeExactlyOnTargetAndDropsForces) {
    ZTranslateAnim* anim = spawn();
    anim->AddContinuesForce({{1, 0, 0}, 1, 1});
    anim->MoveTo({0, 0, 3}, 1.f);
    int steps = 0;
    while (anim->moveToTarget && steps < 120) {
        frames(1);
        ++steps;
    }
    EXPECT_GE(steps, 55);
    EXPECT_LE(steps, 61);
    EXPECT_EQ(anim->transform().position().z, 3.f);
    EXPECT_TRUE(anim->continuesVelocityList().empty());
    EXPECT_NEAR(anim->curAnimRealUseTime, steps / 60.f, 1e-3f);
    // Arrival ended the forces: it stays.
    const Vector3 at = anim->transform().position();
    frames(5);
    EXPECT_EQ(anim->transform().position(), at);
}

TEST_F(ZTranslateAnimTest, MoveToWithNoTimeArrivesAtTheNextStepWithoutNaN) {
    ZTranslateAnim* anim = spawn();
    anim->MoveTo({2, 0, 0}, 0.f);
    frames(1);
    EXPECT_FALSE(anim->moveToTarget);
    EXPECT_EQ(anim->transform().position(), Vector3(2, 0, 0));
}

// A head wind (a steady force against the move) keeps the object behind schedule: the speed it
// needs rises, and in its last step it covers what is left and lands on the target on time.
TEST_F(ZTranslateAnimTest, MoveToBehindScheduleCoversTheRestInItsLastStep) {
    ZTranslateAnim* anim = spawn();
    anim->MoveTo({0, 0, 3}, 1.f);
    anim->AddContinuesForce({{0, 0, -1}, 2, 1});
    std::vector<float> z = {0.f};
    while (anim->moveToTarget && z.size() < 120) {
        frames(1);
        z.push_back(anim->transform().position().z);
    }
    const size_t steps = z.size() - 1;
    EXPECT_LE(steps, 60u);
    EXPECT_EQ(z.back(), 3.f);
    EXPECT_GT(3.f - z[steps - 1], 0.15f); // three steps' worth at the starting pace
    EXPECT_GT(z[steps - 1] - z[steps - 2], 2 * (z[1] - z[0]));
}

// A hitch (one long frame) carries real time past the duration. The speed it needed is then
// negative and ignored: the move goes on at the highest speed it had until it arrives.
TEST_F(ZTranslateAnimTest, MoveToPastItsDurationKeepsItsHighestSpeed) {
    ZTranslateAnim* anim = spawn();
    anim->MoveTo({0, 0, 3}, 1.f);
    const float pace = stepSpeeds(anim, 30).back();
    EXPECT_NEAR(pace, 3.f, 0.1f);
    engine.frame(0.6f);
    frames(1); // the step the hitch left over runs with it
    ASSERT_TRUE(anim->moveToTarget);
    for (float s : stepSpeeds(anim, 10)) EXPECT_NEAR(s, pace, 1e-3f);
    EXPECT_LE(stepsToArrive(anim), 20);
    EXPECT_EQ(anim->transform().position().z, 3.f);
    EXPECT_GT(anim->curAnimRealUseTime, 1.f);
}

// In position mode an object that has a body at all never moves down during a move-to; it only
// drops onto the target when it arrives.
struct DropCase {
    const char* name;
    bool hasBody;
    float targetY;
    float halfwayY;
};

class PositionModeMoveTo : public ZTranslateAnimTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(PositionModeMoveTo, DropsTheDownwardPartWhenTheObjectHasABody) {
    const DropCase& c = GetParam();
    vr::SceneObject* o = vr::SceneObject::create("Player");
    if (c.hasBody) o->addComponent<vr::Rigidbody>()->setIsKinematic(true);
    auto* anim = o->addComponent<ZTranslateAnim>();
    anim->setIsRigidBody(false);
    frames(1);
    const Vector3 target(0, c.targetY, 3);
    anim->MoveTo(target, 1.f);
    frames(30);
    EXPECT_NEAR(o->transform().position().y, c.halfwayY, 0.05f);
    EXPECT_LE(stepsToArrive(anim), 31);
    EXPECT_EQ(o->transform().position(), target);
}

INSTANTIATE_TEST_SUITE_P(Targets, PositionModeMoveTo,
                         ::testing::Values(DropCase{"BodyStaysUp", true, -2, 0}, DropCase{"BodyMayRise", true, 2, 1},
                                           DropCase{"NoBodyGoesDown", false, -2, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Body mode moves the body itself: a kinematic one carried by a move-to pushes a crate ahead.
TEST_F(ZTranslateAnimTest, BodyModeMoveToCarriesItsBodyThroughTheWorld) {
    vr::SceneObject::create("Ground")->addComponent<vr::PlaneCollider>();
    vr::SceneObject* o = vr::SceneObject::create("Boss");
    o->transform().setPosition({0, 0.5f, -2});
    o->addComponent<vr::BoxCollider>();
    o->addComponent<vr::Rigidbody>()->setIsKinematic(true);
    auto* anim = o->addComponent<ZTranslateAnim>();
    vr::SceneObject* crate = vr::SceneObject::create("Crate");
    crate->transform().setPosition({0, 0.5f, 0});
    crate->addComponent<vr::BoxCollider>();
    crate->addComponent<vr::Rigidbody>();
    frames(1);
    ASSERT_TRUE(anim->isRigidBody());
    anim->MoveTo({0, 0.5f, 2}, 4 / 3.f); // 3 m/s
    EXPECT_LE(stepsToArrive(anim), 81);
    EXPECT_EQ(o->transform().position(), Vector3(0, 0.5f, 2));
    auto hit = vr::Physics::raycast({0, 5, 2}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject(), o);
    EXPECT_GT(crate->transform().position().z, 2.95f); // kept ahead of the boss's face
}

TEST_F(ZTranslateAnimTest, StandsStillWhileSomeoneElseLengthensTheStep) {
    ZTranslateAnim* anim = spawn();
    anim->AddContinuesForce({{0, 0, 1}, 6, 1});
    vr::Time::setFixedDeltaTime(0.02f);
    frames(10);
    EXPECT_EQ(anim->transform().position().z, 0.f);
    vr::Time::setFixedDeltaTime(ZTranslateAnim::UseFixedDeltaTime);
    frames(10);
    EXPECT_NEAR(anim->transform().position().z, 1.f, 1e-3f);
}

// While the step is someone else's the clock keeps starting again, so once it is 1/60 again the
// move-to has its whole duration for the rest: it goes on at its pace instead of hurrying to make
// up the pause (which would be 5 m/s here).
TEST_F(ZTranslateAnimTest, MoveToStartsItsClockAgainOnceTheStepIsOursAgain) {
    ZTranslateAnim* anim = spawn();
    anim->MoveTo({0, 0, 3}, 1.f);
    const float pace = stepSpeeds(anim, 30).back();
    const float halfway = anim->transform().position().z;
    EXPECT_NEAR(halfway, 1.5f, 0.06f);
    vr::Time::setFixedDeltaTime(0.02f);
    frames(12);
    EXPECT_EQ(anim->transform().position().z, halfway);
    vr::Time::setFixedDeltaTime(ZTranslateAnim::UseFixedDeltaTime);
    for (float s : stepSpeeds(anim, 5)) EXPECT_NEAR(s, pace, 1e-3f);
    const int steps = 5 + stepsToArrive(anim);
    EXPECT_EQ(anim->transform().position().z, 3.f);
    EXPECT_NEAR(anim->curAnimRealUseTime, steps / 60.f, 0.02f);
}

// Each holder used to put back the step it found when it started, so destroying the first of
// two put 0.02 s back under the second. Now the last one to go restores the original.
struct HolderCase {
    const char* name;
    std::vector<int> destroyOrder;
};

class StepHolders : public ZTranslateAnimTest, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(StepHolders, StepStaysOursUntilTheLastHolderGoes) {
    vr::Time::setFixedDeltaTime(0.02f);
    std::vector<ZTranslateAnim*> anims = {spawn("A"), spawn("B"), spawn("C")};
    EXPECT_FLOAT_EQ(vr::Time::fixedDeltaTime(), ZTranslateAnim::UseFixedDeltaTime);
    const auto& order = GetParam().destroyOrder;
    for (size_t i = 0; i < order.size(); ++i) {
        anims[order[i]]->gameObject()->destroy();
        frames(1);
        const bool last = i + 1 == order.size();
        EXPECT_FLOAT_EQ(vr::Time::fixedDeltaTime(), last ? 0.02f : ZTranslateAnim::UseFixedDeltaTime) << "after " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, StepHolders,
                         ::testing::Values(HolderCase{"FirstFirst", {0, 1, 2}}, HolderCase{"LastFirst", {2, 1, 0}},
                                           HolderCase{"MiddleFirst", {1, 0, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZTranslateAnimTest, ComponentThatNeverStartedLeavesTheStepAlone) {
    vr::Time::setFixedDeltaTime(0.02f);
    vr::SceneObject* o = vr::SceneObject::create("Late");
    o->addComponent<ZTranslateAnim>();
    o->destroy();
    frames(1);
    EXPECT_FLOAT_EQ(vr::Time::fixedDeltaTime(), 0.02f);
}

} // namespace
