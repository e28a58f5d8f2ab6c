/*
 * Calls ZRoleAnim on a small view built in code and reads the effect from the vr::Animator below
 * it. SetUp makes the view with a ZRoleCtrl, which supplies the animation front, and then hangs a
 * model with an animator under it. Parameters can be read back right after a call, while a
 * transition they cause needs frames() to run, so several tests depend on how many frames pass
 * between call and check. The log capture shared through the fixture counts what the front
 * reports.
 */
#include <cmath>

#include "game/role/RolePerformance.h"
#include "game/role/ZRoleAnim.h"
#include "game/role/ZRoleCtrl.h"
#include "tests/game/role/RoleFixture.h"

namespace {

using role::test::RoleTest;
using vr::LogLevel;

class ZRoleAnimTest : public RoleTest {
protected:
    // The model is added after the view's components, so the front must find the animator by a
    // lookup made later than its own creation.
    void SetUp() override {
        view = vr::SceneObject::create("RoleView");
        rc = view->addComponent<ZRoleCtrl>();
        body = model("Body", &view->transform());
        anim = rc->zRoleAnim();
        animator = body->getComponent<vr::Animator>();
    }
    vr::SceneObject* view = nullptr;
    ZRoleCtrl* rc = nullptr;
    vr::SceneObject* body = nullptr;
    ZRoleAnim* anim = nullptr;
    vr::Animator* animator = nullptr;
};

TEST_F(ZRoleAnimTest, FindsTheAnimatorBelowItAndTheModelOfItsView) {
    EXPECT_EQ(anim->animator(), animator);
    EXPECT_EQ(anim->Model(), body);
    EXPECT_EQ(rc->Model(), body);
}

// How each action reaches the controller: a "State" value, a trigger, or a direct play.
struct ActionCase {
    ActionType action;
    int state;           // expected "State" value; 1 (the default) when untouched
    const char* trigger; // trigger set, or null
    const char* played;  // state playing on layer 0 right after the call
};

TEST_F(ZRoleAnimTest, EachActionDrivesItsParameterTriggerOrState) {
    const ActionCase cases[] = {
        {ActionType::Idle, 1, nullptr, "Idle"},
        {ActionType::Run, 2, nullptr, "Idle"},
        {ActionType::Die, 14, nullptr, "Idle"},
        {ActionType::Win, 16, nullptr, "Idle"},
        {ActionType::Defense, 18, nullptr, "Idle"},
        {ActionType::HitBySkill01, 19, nullptr, "Idle"},
        {ActionType::Sad, 27, nullptr, "Idle"},
        {ActionType::Wound, 28, nullptr, "Idle"},
        {ActionType::LightAttack, 1, "LightAttack", "Idle"},
        {ActionType::Jump, 1, "Jump", "Idle"},
        {ActionType::Hurt, 1, "Hurt", "Idle"},
        {ActionType::Leisure, 1, "Leisure", "Idle"},
        // Angry has a "State" value but is shown by its own state.
        {ActionType::Angry, 1, nullptr, "Angry"},
        {ActionType::HeavyAttack, 1, nullptr, "HeavyAttack"},
        {ActionType::Skill01, 1, nullptr, "Skill01"},
        {ActionType::Landing, 1, nullptr, "Landing"},
        {ActionType::None, 1, nullptr, "None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ActionTypeName(c.action));
        // Setting the controller puts the animator back to Idle with default parameters. Without
        // it the 28 left by Wound would still stand in the LightAttack row, which expects 1.
        animator->setController(controller());
        anim->PlayAnim(c.action);
        EXPECT_EQ(anim->lastActionType(), c.action);
        EXPECT_EQ(animator->getInteger("State"), c.state);
        // All four triggers are read in each row, so setting a wrong one fails as well as missing
        // the right one. With a null trigger the && gives false for all four.
        for (const char* t : {"LightAttack", "Jump", "Hurt", "Leisure"})
            EXPECT_EQ(animator->getBool(t), c.trigger && std::string(c.trigger) == t) << t;
        // No frame has run yet. Run has only set "State" to 2 and the layer still plays Idle,
        // whereas HeavyAttack is played directly and shows at once.
        EXPECT_EQ(animator->currentStateName(), c.played);
    }
    EXPECT_EQ(log.warnings(), 0);
}

TEST_F(ZRoleAnimTest, RunTwiceKeepsRunningAndAttackTriggersEachTime) {
    anim->PlayAnim(ActionType::Run);
    // Gives the transition time to end, so that the time read below belongs to Run and not to
    // Idle.
    frames(30);
    ASSERT_EQ(animator->currentStateName(), "Run");
    const float t = animator->normalizedTime();
    anim->PlayAnim(ActionType::Run);
    // Exact equality holds because no frame passes between the two readings; a restart would put
    // the time back to the beginning.
    EXPECT_EQ(animator->normalizedTime(), t) << "a second Run restarts nothing";

    anim->PlayAnim(ActionType::LightAttack);
    // No frame runs to use the trigger up, so it is cleared by hand. The true below can then only
    // come from the second call.
    animator->resetTrigger("LightAttack");
    anim->PlayAnim(ActionType::LightAttack);
    EXPECT_TRUE(animator->getBool("LightAttack"));
}

TEST_F(ZRoleAnimTest, ProgressFormsPlayAtTheirNormalisedTime) {
    anim->PlayAnim(ActionType::HeavyAttack, 0.5f);
    EXPECT_EQ(animator->currentStateName(), "HeavyAttack");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    // The integer form takes the numeric value of the action and still records it as the last
    // action.
    anim->PlayAnim(static_cast<int>(ActionType::Skill01), 0.25f);
    EXPECT_EQ(animator->currentStateName(), "Skill01");
    EXPECT_EQ(anim->lastActionType(), ActionType::Skill01);
    // Here the arguments are state name, layer and time. HeavyAttack is then left at 0.75, which
    // the empty name must not disturb.
    anim->PlayAnim("HeavyAttack", 0, 0.75f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.75f);
    anim->PlayAnim(std::string_view{}, 0.1f);
    EXPECT_EQ(animator->currentStateName(), "HeavyAttack") << "an empty name plays nothing";
}

TEST_F(ZRoleAnimTest, AStateTheControllerLacksIsReportedOnceAndChangesNothing) {
    // The repeat of MoveLeft adds no second warning, yet NoSuchState gets its own: reports are
    // held back per state name, not altogether.
    anim->PlayAnim(ActionType::MoveLeft);
    anim->PlayAnim(ActionType::MoveLeft);
    anim->AnimatorPlay("NoSuchState");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(log.count(LogLevel::Warning, "\"MoveLeft\""), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "\"NoSuchState\""), 1);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(ZRoleAnimTest, FloatParametersOnlyWhereTheControllerHasThem) {
    anim->SetAnimatorFloat("Health", 0.7f);
    anim->SetFloat("FailActionType", 0.5f);
    EXPECT_FLOAT_EQ(animator->getFloat("Health"), 0.7f);
    EXPECT_EQ(log.warnings(), 0) << "a parameter the controller lacks is skipped silently";
    anim->SetAnimatorBool("Sick", true);
    EXPECT_TRUE(animator->getBool("Sick"));
}

TEST_F(ZRoleAnimTest, MoveRunsAboveZeroAndIdlesOtherwise) {
    // For a vector the length decides, not the sign: {0.3, 0.4} has length 0.5 and {-1, 0} has
    // length 1, so both run. Only the zero vector idles.
    const std::pair<vr::Vector2, int> cases[] = {{{0, 0}, 1}, {{0.3f, 0.4f}, 2}, {{-1, 0}, 2}};
    for (const auto& [dir, state] : cases) {
        anim->Move(dir);
        EXPECT_EQ(animator->getInteger("State"), state);
    }
    // The scalar form compares the signed value with zero, so -2 idles although its size is above
    // zero.
    anim->Move(-2.f);
    EXPECT_EQ(animator->getInteger("State"), 1);
}

TEST_F(ZRoleAnimTest, SpeedPauseResumeAndScrubbing) {
    EXPECT_FLOAT_EQ(anim->speed(), 1.f);
    anim->Pause();
    EXPECT_FLOAT_EQ(animator->speed(), 0.f);
    anim->Resume();
    EXPECT_FLOAT_EQ(anim->speed(), 1.f);

    anim->PlayAnim(ActionType::HeavyAttack);
    frames(5);
    // Scrubbing also stops the animator. The three frames that follow run at speed 0, so the time
    // is still exactly 0.5 and the arm keeps the pose of that moment.
    anim->PlayerSliderValue(0.5f);
    frames(3);
    EXPECT_FLOAT_EQ(animator->speed(), 0.f);
    EXPECT_EQ(animator->currentStateName(), "HeavyAttack");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    EXPECT_NEAR(body->findChild("Arm")->transform().localEulerAngles().x, 45.f, 0.5f) << "the scrubbed pose shows";
}

TEST_F(ZRoleAnimTest, CurStateTellsTheStateLeftOnlyOnAChange) {
    std::vector<std::string> left;
    // Three calls give two reports: Idle to Run reports "Idle", Run to Run reports nothing, Run to
    // Die reports "Run". The value starts out as Idle.
    anim->onAnimChangeExit = [&](const std::string& name) { left.push_back(name); };
    anim->setCurState(ActionType::Run);
    anim->setCurState(ActionType::Run);
    anim->setCurState(ActionType::Die);
    EXPECT_EQ(left, (std::vector<std::string>{"Idle", "Run"}));
    EXPECT_EQ(anim->curState(), ActionType::Die);
}

TEST_F(ZRoleAnimTest, StringToMotionTypeReadsNamesAndLogsUnknownOnes) {
    EXPECT_EQ(ZRoleAnim::StringToMotionType("HeavyAttack"), ActionType::HeavyAttack);
    EXPECT_EQ(ZRoleAnim::StringToMotionType("Wound"), ActionType::Wound);
    EXPECT_EQ(log.errors(), 0);
    // An unknown name gives Idle, which is also a valid answer, so only the logged error tells the
    // two apart.
    EXPECT_EQ(ZRoleAnim::StringToMotionType("Cartwheel"), ActionType::Idle);
    EXPECT_EQ(log.count(LogLevel::Error, "StringToMotionType fail!  value:Cartwheel"), 1);
}

TEST(DirToRotateAngle, CompassHeadingClockwiseFromForward) {
    // Headings run from 0 up to 360 and are never negative: {-1, 1} gives 315, not -45.
    const std::pair<vr::Vector2, float> cases[] = {
        {{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, 270}, {{1, 1}, 45}, {{1, -1}, 135}, {{-1, 1}, 315},
        {{0, 0}, 180}, // no direction at all faces back, never NaN
    };
    for (const auto& [dir, deg] : cases) {
        const float a = ZRoleAnim::DirToRotateAngle(dir);
        EXPECT_FALSE(std::isnan(a));
        EXPECT_NEAR(a, deg, 1e-4f) << dir.x << ", " << dir.y;
    }
}

TEST_F(ZRoleAnimTest, FocusToTurnsTheModelOnTheGroundPlane) {
    body->transform().setPosition({1, 0, 1});
    // From {1, 0, 1} to {2, 5, 1} is {1, 5, 0}. With the height dropped {1, 0, 0} is left, a
    // heading of 90 degrees.
    const vr::Vector3 e = anim->FocusTo(vr::Vector3{2, 5, 1});
    EXPECT_NEAR(e.y, 90.f, 1e-3f);
    EXPECT_NEAR(e.x, 0.f, 1e-3f) << "the height difference is dropped";
    // On the ground the target is only 0.0005 away, too short for a direction. The call returns
    // zero and leaves the model at the 90 degrees of the first call, as the last line checks.
    EXPECT_EQ(anim->FocusTo(vr::Vector3{1, 3, 1.0005f}), vr::Vector3(0.f)) << "straight above: nothing";
    EXPECT_NEAR(body->transform().eulerAngles().y, 90.f, 1e-3f);
}

TEST_F(ZRoleAnimTest, AttachToTransformPlacesTheViewAndSquaresTheModel) {
    vr::SceneObject* hand = vr::SceneObject::create("Hand");
    hand->transform().setPosition({3, 0, 0});
    body->transform().setLocalEulerAngles({0, 40, 0});
    // Offset and angles are local to the new parent. The hand is neither turned nor scaled, so {3,
    // 0, 0} plus {0, 1, 0} gives {3, 1, 0}. The model's own 40 degrees are cleared, leaving the
    // view's 90 as the only turn.
    anim->AttachToTransform(&hand->transform(), {0, 1, 0}, {0, 90, 0});
    EXPECT_EQ(view->transform().parent(), &hand->transform());
    EXPECT_NEAR(glm::distance(view->transform().position(), vr::Vector3(3, 1, 0)), 0.f, 1e-5f);
    EXPECT_NEAR(view->transform().localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_NEAR(body->transform().localEulerAngles().y, 0.f, 1e-3f);
}

TEST_F(ZRoleAnimTest, WithoutAnAnimatorEverythingIsIgnored) {
    // Takes effect at once, without a frame in between. From here on the fixture's body and
    // animator pointers must not be used.
    body->destroyNow();
    EXPECT_EQ(anim->animator(), nullptr);
    anim->PlayAnim(ActionType::HeavyAttack);
    anim->SetAnimatorTrigger("Hurt");
    anim->Pause();
    anim->PlayerSliderValue(0.3f);
    // With no animator to ask, the speed reads as the normal 1 even after Pause().
    EXPECT_FLOAT_EQ(anim->speed(), 1.f);
    EXPECT_EQ(log.errors() + log.warnings(), 0);
}

TEST_F(ZRoleAnimTest, AnAnimatorWithoutControllerIsReportedOnce) {
    // Run would set a parameter and HeavyAttack would play a state; both routes share the single
    // report.
    animator->setController(nullptr);
    anim->PlayAnim(ActionType::Run);
    anim->PlayAnim(ActionType::HeavyAttack);
    EXPECT_EQ(log.count(LogLevel::Error, "no controller"), 1);
}

TEST_F(ZRoleAnimTest, ViewCreationKeepsOrAddsItsPartsAndScales) {
    vr::SceneObject* other = vr::SceneObject::create("Other");
    // Added before the ZRoleCtrl, so the controller has to adopt it. No skin component is added,
    // so that one must be created.
    auto* own = other->addComponent<ZRoleAnim>();
    // The scale is read as the component wakes, so set it on a prototype first.
    auto proto = std::make_unique<vr::SceneObject>("Proto");
    auto* ctrl = static_cast<ZRoleCtrl*>(proto->addComponent(std::make_unique<ZRoleCtrl>()));
    ctrl->defaultScale = 2;
    vr::SceneObject* scaled = proto->instantiate();
    rc = other->addComponent<ZRoleCtrl>();
    EXPECT_EQ(rc->zRoleAnim(), own);
    ASSERT_NE(rc->roleAppearence(), nullptr);
    EXPECT_EQ(scaled->transform().localScale(), vr::Vector3(2.f));
}

} // namespace

namespace {

TEST_F(ZRoleAnimTest, APerformingRoleRestsAtOnceAndAgainEverySixtiethFrame) {
    // Moves "State" to 2 first, so that the 1 read after adding the component proves that the
    // resting action was played.
    anim->PlayAnim(ActionType::Run);
    auto* performance = view->addComponent<RolePerformance>();
    EXPECT_EQ(animator->getInteger("State"), 1) << "the resting action plays when it is added";
    // The interval is drawn from a range whose two ends are both allowed, so only the bounds can
    // be checked.
    EXPECT_GE(performance->curIntervalTime, performance->intervalTimeMin);
    EXPECT_LE(performance->curIntervalTime, performance->intervalTimeMax);
    anim->PlayAnim(ActionType::Run);
    // The timer steps on the 60th frame: after 59 it is 0 and Run still stands, and one more frame
    // makes it 1 and brings the resting action back.
    frames(59);
    EXPECT_EQ(performance->timer, 0);
    EXPECT_EQ(animator->getInteger("State"), 2);
    frames(1);
    EXPECT_EQ(performance->timer, 1);
    EXPECT_EQ(animator->getInteger("State"), 1);
    // A new resting action plays at once, without waiting for the next step of the timer; 16 is
    // the "State" value of Win.
    performance->SetDefaultState(ActionType::Win);
    EXPECT_EQ(animator->getInteger("State"), 16);
}

} // namespace
