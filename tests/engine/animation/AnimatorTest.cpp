/*
 * Drives an Animator through whole engine frames of 1/60 s and checks its state, the pose of its
 * nodes and the clip events. Controllers come mostly from JSON text; setController hands them to
 * the Animator, and parameters set between frames take effect when the next engine.frame() runs.
 * Curves find their nodes by path below the Animator's object, and events call methods by name on
 * a component of that object. Many tests call play with a start time and then set speed 0, which
 * holds one exact moment of a clip for checking.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/LogCapture.h"

using namespace vr;

namespace {

// Receives the clip events.
class StepCounter : public Component {
    VR_COMPONENT(StepCounter, vr::Component)
public:
    // The names given here must match the "function" entries of the clips in kController. OnTagged
    // takes an int, which comes from the event's "arg".
    static void Describe(TypeBuilder<StepCounter>& t) {
        t.method("OnStep", &StepCounter::onStep);
        t.method("OnTagged", &StepCounter::onTagged);
    }
    std::vector<long long> frames;
    std::vector<int> tags;
    // Keeps the frame number, so a test can check when an event came as well as how often.
    void onStep() { frames.push_back(Time::frameCount()); }
    void onTagged(int tag) { tags.push_back(tag); }
};
VR_REGISTER_COMPONENT(StepCounter);

// Idle and Run loop over 1 s (Run has an event at 0.255 s); Jump plays 0.41 s once.
const char* kController = R"({
  "parameters": [{"name": "State", "type": "int", "default": 0},
                 {"name": "Speed", "type": "float", "default": 1},
                 {"name": "Grounded", "type": "bool", "default": true},
                 {"name": "Jump", "type": "trigger"}],
  "layers": [{"name": "Base", "default": "Idle",
    "states": [
      {"name": "Idle", "clip": {"loop": true, "length": 1,
         "curves": [{"path": "Body", "property": "position.y", "keys": [[0, 0], [1, 0]]}]}},
      {"name": "Run", "speedParameter": "Speed", "clip": {"loop": true, "length": 1,
         "curves": [{"path": "Body", "property": "position.y", "keys": "linear"},
                    {"path": "Body/Leg", "property": "rotation.x", "keys": [[0, 0], [0.5, 40], [1, 0]]}],
         "events": [{"time": 0.255, "function": "OnStep"}]}},
      {"name": "Jump", "clip": {"length": 0.41,
         "curves": [{"path": "Body", "property": "position.y", "keys": [[0, 2], [0.41, 2]]}],
         "events": [{"time": 0.41, "function": "OnTagged", "arg": 7}]}},
      {"name": "Land"}],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [["State", "equals", 2]]},
      {"from": "Run", "to": "Idle", "conditions": [["State", "equals", 1]], "duration": 0.5},
      {"from": "Jump", "to": "Land", "exitTime": 1}],
    "anyState": [{"to": "Jump", "conditions": [["Jump", "if"], ["Grounded", "if"]]}]}]
})";

// Members are built in the order they are declared: the engine first, then the objects, with each
// parent ahead of its child because the child is given the parent's transform. The names matter
// too: seen from Figure, the nodes are "Body" and "Body/Leg", the paths used in kController.
class AnimatorTest : public ::testing::Test {
protected:
    Engine engine;
    SceneObject* figure = SceneObject::create("Figure");
    SceneObject* body = SceneObject::create("Body", &figure->transform());
    SceneObject* leg = SceneObject::create("Leg", &body->transform());
    StepCounter* counter = figure->addComponent<StepCounter>();
    Animator* animator = figure->addComponent<Animator>();

    void SetUp() override {
        auto controller = AnimatorController::fromText(kController, "test");
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // rely on a controller being set.
        ASSERT_TRUE(controller);
        animator->setController(controller);
    }
    // 60 frames make one second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndFollowsAnIntParameter) {
    frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->setInteger("State", 2);
    frames(1);
    EXPECT_TRUE(animator->isCurrentState(0, "Run"));
    // The transition from Idle to Run gives no duration, so the switch is complete within one
    // frame.
    EXPECT_FALSE(animator->isInTransition());
}

TEST_F(AnimatorTest, ClipCurvesPoseNamedDescendants) {
    // Layer 0, half-way through the clip. At 0.5 the linear curve gives y = 0.5, and the leg curve
    // has its middle key of 40 degrees there. Speed 0 keeps the next frame from moving past that
    // point.
    animator->play("Run", 0, 0.5f);
    animator->setSpeed(0);
    frames(1);
    EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(leg->transform().localEulerAngles().x, 40.f, 1e-2f);
}

// A pose that holds still leaves its nodes unmoved (nothing re-reads them), yet a write from
// elsewhere is posed over again at the next frame.
TEST_F(AnimatorTest, AStillPoseMovesNothingAndStillOverridesOtherWrites) {
    animator->play("Run", 0, 0.5f);
    animator->setSpeed(0);
    frames(1);
    // Taken after the first posed frame, so later movement is measured from a pose already in
    // place.
    const uint64_t posed = Transform::changeStamp();
    body->transform().position(); // read, so the stamp holds for the clean node
    leg->transform().position();
    frames(3);
    EXPECT_FALSE(body->transform().movedSince(posed));
    EXPECT_FALSE(leg->transform().movedSince(posed));
    // The animator's own pose has not changed, so comparing it with the last pose alone would
    // leave the 9 standing. It has to notice that the node now holds something else.
    body->transform().setLocalPosition({0, 9, 0});
    leg->transform().setLocalEulerAngles({0, 0, 0});
    frames(1);
    EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(leg->transform().localEulerAngles().x, 40.f, 1e-2f);
}

TEST_F(AnimatorTest, EventFiresOncePerLoopAtItsFrame) {
    animator->play("Run", 0, 0.f);
    // The event time equals 15.3 frames. Lying well inside a step, it can't slip to a neighbouring
    // frame through rounding.
    frames(180); // 3 s of 1 s loops
    // 0.255 s lies in the 16th frame's step [15/60, 16/60), and so on every 60 frames.
    EXPECT_EQ(counter->frames, (std::vector<long long>{16, 76, 136}));
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScaleTime) {
    animator->play("Run", 0, 0.f);
    // The state's speed parameter and the animator's speed multiply. First 30 frames at 2 * 1
    // cover 1 s, a whole loop; then 30 frames at 2 * 0.5 add another 0.5. normalizedTime keeps
    // counting past 1 on a looping clip.
    animator->setFloat("Speed", 2);
    frames(30);
    EXPECT_NEAR(animator->normalizedTime(), 1.f, 1e-3f);
    animator->setSpeed(0.5f);
    frames(30);
    EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-3f);
}

TEST_F(AnimatorTest, SpeedZeroFreezesTimeTransitionsAndEvents) {
    animator->play("Run", 0, 0.f);
    animator->setSpeed(0);
    // This would satisfy the transition from Run to Idle, but with speed 0 no transition is begun.
    // The pose is still applied in that case, as the tests above rely on.
    animator->setInteger("State", 1);
    frames(60);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.f);
    EXPECT_TRUE(counter->frames.empty());
}

TEST_F(AnimatorTest, ASpeedOfNoNumberHoldsStillAndPlayResumesAfterIt) {
    animator->play("Run", 0, 0.f);
    // 15 frames bring the 1 s clip to 0.25.
    frames(15);
    const float before = animator->normalizedTime();
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        animator->setFloat("Speed", bad);
        frames(10);
        EXPECT_FLOAT_EQ(animator->normalizedTime(), before) << bad;
    }
    animator->setSpeed(std::nanf(""));
    frames(10);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), before);
    // Both speeds have to be restored: the loop left the parameter at infinity and the animator's
    // own speed is not a number. Another 15 frames then add 0.25, which shows that the bad values
    // never got into the stored time.
    animator->setSpeed(1);
    animator->setFloat("Speed", 1);
    frames(15);
    EXPECT_NEAR(animator->normalizedTime(), before + 0.25f, 1e-3f);
    // The pose is checked as well, since a time that is not a number would spread into the node's
    // position.
    EXPECT_TRUE(std::isfinite(body->transform().localPosition().y));
}

TEST_F(AnimatorTest, AClipOfNoLengthPosesAndLoopsWithoutDividingByZero) {
    auto controller = AnimatorController::fromText(R"({"layers": [{"name": "Base", "states": [{"name": "Still",
        "clip": {"loop": true, "curves": [{"path": "Body", "property": "position.y", "keys": [[0, 3]]}],
                 "events": [{"time": 0, "function": "OnStep"}]}}]}]})", "still");
    ASSERT_TRUE(controller);
    // The state holds the clip by pointer, so changing the length here changes the clip that gets
    // played. Normalised time is a division by this length. The single key gives y = 3 at whatever
    // time results, so the pose can still be checked exactly.
    controller->layers[0].states[0].clip->length = 0; // as code may build one
    animator->setController(controller);
    frames(5);
    EXPECT_TRUE(std::isfinite(animator->normalizedTime()));
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 3.f);
}

TEST_F(AnimatorTest, TriggerTransitionFromAnyStateConsumesTheTrigger) {
    frames(1);
    // Grounded is true by default, so the trigger is the one condition still lacking.
    animator->setTrigger("Jump");
    frames(1);
    EXPECT_EQ(animator->currentStateName(), "Jump");
    // A trigger is read through getBool; taking the transition has cleared it.
    EXPECT_FALSE(animator->getBool("Jump"));
}

TEST_F(AnimatorTest, AllConditionsMustHoldAndResetTriggerCancels) {
    frames(1);
    // The jump needs both the trigger and Grounded. With one of them false, the trigger stays set
    // from frame to frame.
    animator->setBool("Grounded", false);
    animator->setTrigger("Jump");
    frames(3);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(animator->getBool("Jump")); // waits, unconsumed
    // The order matters: were Grounded set first and a frame run, the waiting trigger would start
    // the jump.
    animator->resetTrigger("Jump");
    animator->setBool("Grounded", true);
    frames(3);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeLeavesAOneShotStateAtItsEndAndFiresItsEndEvent) {
    animator->play("Jump", 0, 0.f);
    frames(24); // 24/60 < 0.41 s
    EXPECT_EQ(animator->currentStateName(), "Jump");
    EXPECT_TRUE(counter->tags.empty());
    // Frame 25 ends at about 0.417 s. The end event at 0.41 s and the exit at normalised time 1
    // fall in this same step, so the event must be fired although the state is being left. The
    // transition has no conditions; reaching its exit time is enough.
    frames(1); // passes 0.41 s
    EXPECT_EQ(animator->currentStateName(), "Land");
    EXPECT_EQ(counter->tags, (std::vector<int>{7}));
}

TEST_F(AnimatorTest, TransitionBlendsOverItsDuration) {
    animator->play("Run", 0, 0.5f); // Body y = 0.5
    animator->setInteger("State", 1);
    frames(1);
    ASSERT_TRUE(animator->isInTransition());
    // During a blend the state being left remains the current one, and the target is reported as
    // the next state.
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_EQ(animator->nextStateName(), "Idle");
    frames(14); // a quarter second into the half-second blend
    // Idle holds y at 0, so a value between the bounds means that Run still has a share in the
    // pose.
    const float y = body->transform().localPosition().y;
    EXPECT_GT(y, 0.2f);
    EXPECT_LT(y, 0.6f);
    // 32 frames in all, past the 30 that the 0.5 s blend takes.
    frames(17);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(body->transform().localPosition().y, 0.f, 1e-5f);
}

TEST_F(AnimatorTest, CrossFadeBlendsToTheStateByName) {
    // The fade of 0.2 comes to 12 frames, so after 6 the pose is about half-way from Idle's y = 0
    // to Jump's y = 2.
    animator->crossFade("Jump", 0.2f);
    frames(6);
    EXPECT_TRUE(animator->isInTransition());
    const float mid = body->transform().localPosition().y;
    EXPECT_GT(mid, 0.5f);
    EXPECT_LT(mid, 2.f);
    // 13 frames in all end the fade, yet are only about 0.22 s, short of the 0.41 s at which Jump
    // would go on to Land.
    frames(7);
    EXPECT_EQ(animator->currentStateName(), "Jump");
    EXPECT_NEAR(body->transform().localPosition().y, 2.f, 1e-5f);
}

TEST_F(AnimatorTest, PlayByNameOrHashAtANormalisedTime) {
    // play takes effect at once: no frame is run in this test. The hash and the name lead to the
    // same state.
    animator->play(Animator::stringToHash("Run"), 0, 0.25f);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    animator->play("Run"); // already playing: keeps its time
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    // Giving a time, even 0, restarts a state that is already playing; leaving it out does not.
    animator->play("Run", 0, 0.f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.f);
}

TEST_F(AnimatorTest, UnknownNamesAreHarmless) {
    test::LogCapture log;
    // An unknown state leaves the current one playing, and an unknown parameter is not created by
    // setting it: reading it gives 0. None of this logs an error.
    animator->play("Fly");
    animator->setFloat("Nope", 3);
    EXPECT_FALSE(animator->hasParameter("Nope"));
    EXPECT_TRUE(animator->hasParameter("Speed"));
    EXPECT_EQ(animator->getFloat("Nope"), 0.f);
    frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AnimatorTest, OverrideControllerSwapsAClipAndKeepsTheMachine) {
    auto fast = AnimationClip::fromJson(Json::parse(R"({"loop": true, "length": 1,
        "curves": [{"path": "Body", "property": "position.y", "keys": [[0, 9], [1, 9]]}]})"), "fast");
    auto base = animator->controller();
    // Overrides are keyed by clip name. The JSON gives this clip no name, so the name is read from
    // the loaded clip. Index 1 is Run, the second state in kController.
    const std::string runClip = base->layers[0].states[1].clip->name;
    auto swapped = base->withOverrides({{runClip, fast}});
    animator->setController(swapped);
    // The transition from Idle to Run still works on the swapped controller, which shows that
    // states and conditions came along with the new clip.
    animator->setInteger("State", 2);
    frames(2);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_NEAR(body->transform().localPosition().y, 9.f, 1e-5f);
    // withOverrides returns another controller; the base keeps its own clip.
    EXPECT_NE(base->layers[0].states[1].clip, fast);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReportedOnce) {
    // Without the counter nothing on Figure answers to OnStep.
    SceneObject::destroyNow(counter);
    test::LogCapture log;
    animator->play("Run", 0, 0.f);
    // The event is passed twice in this time, in frames 16 and 76, but must be logged once.
    frames(130);
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(AnimatorTest, DestroyedTargetIsSkipped) {
    // Run has a curve for Body/Leg as well as for Body. Losing the leg must not stop the other
    // curve from being applied.
    leg->destroyNow();
    animator->play("Run", 0, 0.5f);
    frames(2);
    EXPECT_GT(body->transform().localPosition().y, 0.f);
}

// Walk loops over 1 s; a float leaves it for Fast above 1.5 or for Slow below 0.5. Pace loops
// over 1 s and may leave for Rest only half-way through a loop, once Tired is set.
const char* kThresholds = R"({
  "parameters": [{"name": "Speed", "type": "float", "default": 1},
                 {"name": "Tired", "type": "bool", "default": false}],
  "layers": [{"name": "Base", "default": "Walk",
    "states": [{"name": "Walk", "clip": {"loop": true, "length": 1}}, {"name": "Fast"}, {"name": "Slow"},
               {"name": "Pace", "clip": {"loop": true, "length": 1}}, {"name": "Rest"}],
    "transitions": [
      {"from": "Walk", "to": "Fast", "conditions": [["Speed", "greater", 1.5]]},
      {"from": "Walk", "to": "Slow", "conditions": [["Speed", "less", 0.5]]},
      {"from": "Pace", "to": "Rest", "conditions": [["Tired", "if"]], "exitTime": 0.5}]}]
})";

// The clips in kThresholds have no curves, so the object needs no children; these tests look at
// state changes alone.
class AnimatorThresholdTest : public ::testing::Test {
protected:
    Engine engine;
    SceneObject* figure = SceneObject::create("Walker");
    Animator* animator = figure->addComponent<Animator>();

    void SetUp() override {
        auto controller = AnimatorController::fromText(kThresholds, "thresholds");
        ASSERT_TRUE(controller);
        animator->setController(controller);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
};

TEST_F(AnimatorThresholdTest, FloatConditionsCompareStrictly) {
    const struct {
        float speed;
        const char* state;
    } cases[] = {{2.f, "Fast"}, {1.51f, "Fast"}, {1.5f, "Walk"}, {1.f, "Walk"},
                 {0.5f, "Walk"}, {0.49f, "Slow"}, {-3.f, "Slow"}};
    for (const auto& c : cases) {
        // No transition leads out of Fast or Slow, so each case has to be put back into Walk. The
        // exact thresholds 1.5 and 0.5 stay there.
        animator->play("Walk", 0, 0.f);
        animator->setFloat("Speed", c.speed);
        frames(2);
        EXPECT_EQ(animator->currentStateName(), c.state) << c.speed;
    }
}

TEST_F(AnimatorThresholdTest, ExitTimeUnderOneOnALoopComesRoundOncePerLoop) {
    animator->play("Pace", 0, 0.f);
    frames(40); // past half-way of the first loop without the condition
    EXPECT_EQ(animator->currentStateName(), "Pace");
    // The loop stands at 40/60 = 0.67, already beyond the exit time. A plain "time is at least
    // 0.5" would leave at once; the exit must instead be crossed anew, at 1.5.
    animator->setBool("Tired", true);
    frames(48); // up to 1.47 loops: the next half-way point has not come yet
    EXPECT_EQ(animator->currentStateName(), "Pace");
    frames(4); // passes 1.5 loops
    EXPECT_EQ(animator->currentStateName(), "Rest");
}

TEST_F(AnimatorThresholdTest, ExitTimeUnderOneWaitsForItsPointEvenWhenTheConditionHolds) {
    animator->setBool("Tired", true);
    animator->play("Pace", 0, 0.f);
    // 28 frames reach 0.47 of the loop and 4 more reach 0.53, so the exit point lies between the
    // two checks.
    frames(28);
    EXPECT_EQ(animator->currentStateName(), "Pace");
    frames(4);
    EXPECT_EQ(animator->currentStateName(), "Rest");
}

TEST(AnimatorClip, ActiveFlagAndMaterialColourFollowTheirCurves) {
    Engine engine;
    SceneObject* root = SceneObject::create("Root");
    SceneObject* lamp = SceneObject::create("Lamp", &root->transform());
    auto* renderer = lamp->addComponent<MeshRenderer>();
    // The tangents of -1 make the green curve a straight line from 1 to 0: at 0.25 it gives 0.75,
    // where flat tangents would give about 0.84. The active curve is 1 up to 0.5 and 0 from 0.6.
    auto clip = AnimationClip::fromJson(Json::parse(R"({"length": 1, "curves": [
        {"path": "Lamp", "property": "active", "keys": [[0, 1], [0.5, 1], [0.6, 0]]},
        {"path": "Lamp", "property": "material._Color.g", "keys": [[0, 1, -1, -1], [1, 0, -1, -1]]}]})"), "lamp");
    ASSERT_TRUE(clip);
    auto controller = std::make_shared<AnimatorController>();
    controller->layers.push_back({});
    // Built in code rather than parsed, so the state's hash is filled in by hand and must belong
    // to the same name.
    controller->layers[0].states.push_back({"Blink", animatorHash("Blink"), clip});
    auto* animator = root->addComponent<Animator>();
    animator->setController(controller);
    animator->play("Blink", 0, 0.25f);
    // The speed stays 0 for the second play too, so the times 0.25 and 0.9 are posed exactly. The
    // animator sits on Root and goes on working once the lamp is inactive.
    animator->setSpeed(0);
    engine.frame();
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_NEAR(renderer->material().getColor("_Color").g, 0.75f, 0.02f);
    animator->play("Blink", 0, 0.9f);
    engine.frame();
    EXPECT_FALSE(lamp->activeSelf());
}

TEST(AnimatorControllerJson, BadControllersLogOneErrorAndGiveNothing) {
    // In turn: not an object, no layers, a transition to an unknown state, an "if" condition on an
    // int, a curve with the property "colour" and no keys, and two states of one name.
    const char* bad[] = {
        R"([])",
        R"({"layers": []})",
        R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]}]})",
        R"({"parameters": [{"name": "X", "type": "int"}],
            "layers": [{"states": [{"name": "A"}], "anyState": [{"to": "A", "conditions": [["X", "if"]]}]}]})",
        R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "colour"}]}}]}]})",
        R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})",
    };
    for (const char* text : bad) {
        // A new capture for each text, so the errors of one don't count towards the next.
        test::LogCapture log;
        EXPECT_FALSE(AnimatorController::fromText(text, "bad.controller")) << text;
        EXPECT_EQ(log.errors().size(), 1u) << text;
    }
}

} // namespace

namespace {

TEST(AnimatorControllerJson, OverrideFileSwapsClipsOfItsBase) {
    auto base = AnimatorController::fromText(kController, "base");
    auto fast = AnimationClip::fromJson(Json::parse(R"({"name": "RunFast", "loop": true})"), "fast");
    const auto overrideJson = Json::parse(R"({"base": "Figure", "clips": {"Run": "RunFast", "Idle": "Missing"}})");
    // The first function finds clips by path, the second finds base controllers. "RunFast" is
    // found and replaces Run's clip; "Missing" gives null, which must not fail the whole override.
    auto swapped = AnimatorController::fromJson(
        overrideJson, "figure.controller",
        [&](const std::string& path) { return path == "RunFast" ? fast : nullptr; },
        [&](const std::string& path) { return path == "Figure" ? base : nullptr; });
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->layers[0].states[1].clip, fast);
    EXPECT_EQ(swapped->layers[0].states[0].clip, base->layers[0].states[0].clip); // a missing clip keeps the old
    // Started after the first load, so anything logged there about the missing clip is not
    // counted. Without its base the override has no states to offer, so the result is null with
    // one error.
    test::LogCapture log;
    EXPECT_FALSE(AnimatorController::fromJson(overrideJson, "orphan.controller", {}, [](const std::string&) {
        return std::shared_ptr<AnimatorController>();
    }));
    EXPECT_EQ(log.errors().size(), 1u);
}

} // namespace
