#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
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
