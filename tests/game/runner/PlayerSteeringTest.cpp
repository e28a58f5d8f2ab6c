/*
 * Checks how sideways input becomes movement and a turn of the model, and how a jump ends. OptMove
 * sets a target side speed at once, while the position and the easing back of the model need
 * frames to follow.
 */
#include <cmath>

#include "game/runner/MActionStateType.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

using Steering = RunnerFixture;

// Maps an angle from 0 to 360 onto a signed one, so 300 reads as -60 and left and right turns
// compare simply.
float Yaw(const ZRoleCtrl* model) {
    const float y = model->transform().localEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

TEST_F(Steering, SideSpeedGlidesToTheRequestAndStaysInTheLane) {
    Start();
    ASSERT_EQ(StateId(), MActionStateType::run);
    player->OptMove({1, 0, 0});
    EXPECT_FLOAT_EQ(player->moveHor().x, 0.3f);
    frames(20);
    // Each step closes 5 % of the remaining gap, so 20 steps leave 0.95^20, about 0.36, of it.
    EXPECT_NEAR(player->curValue() / 0.3f, 1 - std::pow(0.95f, 20.f), 0.02f); // about 64 %
    player->OptMove({40, 0, 0});                                              // a wild finger: 12 units a second
    frames(300);
    EXPECT_FLOAT_EQ(player->transform().localPosition().x, scene->runwayRange);
    player->OptMove({-40, 0, 0});
    frames(300);
    EXPECT_FLOAT_EQ(player->transform().localPosition().x, -scene->runwayRange);
    player->OptStop();
    EXPECT_EQ(player->moveHor(), vr::Vector3(0.f));
}

TEST_F(Steering, TheModelTurnsAtMostSixtyDegreesAndEasesBackWhenLetGo) {
    Start();
    ZRoleCtrl* model = player->rc();
    player->OptMove({2, 0, 0});
    EXPECT_NEAR(Yaw(model), 20, 1e-3f);
    // The model turns ten degrees per unit, so ten calls of -3 ask for 300 degrees and meet the
    // limit.
    for (int i = 0; i < 10; ++i)
        player->OptMove({-3, 0, 0});
    EXPECT_NEAR(Yaw(model), -60, 1e-3f);
    player->OptStop();
    frames(60);
    EXPECT_NEAR(Yaw(model), 0, 0.5f);
}

TEST_F(Steering, IgnoredWhileEngagedOrBusy) {
    Start();
    player->InputActionSign(MActionStateType::winPrepare);
    frames(1);
    ASSERT_EQ(StateId(), MActionStateType::winPrepare);
    player->OptMove({1, 0, 0});
    EXPECT_EQ(player->moveHor(), vr::Vector3(0.f));
}

TEST_F(Steering, JumpsRiseThenFallAtFallSpeedInThePhysicsStep) {
    Start();
    player->inJump = true;
    player->transform().setLocalPosition({0, 2, 0});
    frames(2); // no rise since the last step: the fall begins
    EXPECT_TRUE(player->inFalling());
    const float y0 = player->transform().localPosition().y;
    frames(15);
    // A quarter of a second at 4 units a second is one unit; the remaining unit fits easily into
    // the next 60 frames.
    EXPECT_NEAR(y0 - player->transform().localPosition().y, 4 * 15 / 60.f, 0.05f);
    frames(60);
    EXPECT_EQ(player->transform().localPosition().y, 0);
    EXPECT_FALSE(player->inFalling());
    EXPECT_FALSE(player->inJump);
}

} // namespace
} // namespace runner_test
