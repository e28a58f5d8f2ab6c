/*
 * Checks waypoint paths, the component that walks an object along one, and the tweens behind timed
 * motion. Path cases call the geometry directly, while mover and tween cases build an Engine, step
 * it with engine.frame() and read the state between frames. The expected numbers take a frame as
 * 1/60 s, so a speed of 6 means 0.1 units a frame. The end of a walk is observed twice, through a
 * method called by name and through a callback.
 */
#include <gtest/gtest.h>

#include "engine/animation/PathMover.h"
#include "engine/animation/TweenDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace vr;

namespace {

// Counts the end events, so that a repeated one shows up, and notes the frame of the latest.
class EndListener : public Component {
    VR_COMPONENT(EndListener, vr::Component)
public:
    // SetUp stores this same string in endMethod; the two must match for the event to reach
    // onPathEnd().
    static void Describe(TypeBuilder<EndListener>& t) { t.method("OnPathEnd", &EndListener::onPathEnd); }
    int ends = 0;
    long long frame = 0;
    void onPathEnd() {
        ++ends;
        frame = Time::frameCount();
    }
};
VR_REGISTER_COMPONENT(EndListener);

// Swings between x = 4 and x = -4 while z climbs to 24, so a curve through these points must be
// longer than the straight 24 units.
const std::vector<Vector3> kCurve = {{0, 0, 0}, {4, 0, 6}, {0, 0, 12}, {-4, 0, 18}, {0, 0, 24}};

// The chords are 3 and 4 long, 7 in all. Distance 5 uses up the first and goes 2 into the second,
// giving (3, 2, 0). Distances below zero or past the end clamp to the outer waypoints.
TEST(Path, LinearLengthAndPointsAlongTheChords) {
    const Path p({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, PathType::Linear);
    EXPECT_NEAR(p.length(), 7.f, 1e-4f);
    const Vector3 mid = p.pointAt(5.f);
    EXPECT_NEAR(mid.x, 3.f, 1e-4f);
    EXPECT_NEAR(mid.y, 2.f, 1e-4f);
    EXPECT_NEAR(glm::length(p.tangentAt(1.f) - Vector3(1, 0, 0)), 0.f, 1e-4f);
    EXPECT_EQ(p.pointAt(-5.f), Vector3(0, 0, 0));
    EXPECT_EQ(p.pointAt(99.f), Vector3(3, 4, 0));
}

TEST(Path, CurvesPassThroughEveryWaypoint) {
    for (PathType type : {PathType::CatmullRom, PathType::Bezier}) {
        const Path p(kCurve, type);
        EXPECT_GT(p.length(), 24.f);
        EXPECT_NEAR(glm::length(p.pointAt(0) - kCurve.front()), 0.f, 1e-4f);
        EXPECT_NEAR(glm::length(p.pointAt(p.length()) - kCurve.back()), 0.f, 1e-4f);
        float nearest = 1e9f;
        // Steps of 0.01 bring a sample within 0.005 of the waypoint, so the limit of 0.02 leaves
        // only a little room for approximation.
        for (float d = 0; d <= p.length(); d += 0.01f) nearest = std::min(nearest, glm::length(p.pointAt(d) - kCurve[2]));
        EXPECT_LT(nearest, 0.02f);
    }
}

TEST(Path, ExplicitBezierHandlesShapeTheSegment) {
    // The control points run (0, 0), (0, 5), (10, 5), (10, 0), so y at t = 0.5 is 3/8 * 5 + 3/8 *
    // 5 = 3.75. The shape is symmetric, which puts half of the length at that same point.
    const Path p = Path::bezier({{0, 0, 0}, {10, 0, 0}}, {{0, 0, 0}, {10, 5, 0}}, {{0, 5, 0}, {0, 0, 0}});
    EXPECT_NEAR(p.pointAtNormalized(0.5f).y, 3.75f, 0.05f); // the bezier midpoint is 3/4 of the handle height
}

// Two equal waypoints make a length of zero, where a tangent found by normalizing their difference
// would be NaN.
TEST(Path, DegeneratePathsStayFinite) {
    EXPECT_EQ(Path().pointAt(1), Vector3(0.f));
    EXPECT_EQ(Path({{1, 2, 3}}, PathType::CatmullRom).pointAt(5), Vector3(1, 2, 3));
    const Path still({{1, 1, 1}, {1, 1, 1}}, PathType::CatmullRom);
    EXPECT_EQ(still.length(), 0.f);
    EXPECT_TRUE(std::isfinite(still.tangentAt(0).z));
}

class PathMoverTest : public ::testing::Test {
protected:
    Engine engine;
    SceneObject* runner = SceneObject::create("Runner");
    EndListener* listener = runner->addComponent<EndListener>();
    PathMover* mover = nullptr;
    int callbackEnds = 0;

    void SetUp() override {
        auto configured = std::make_unique<PathMover>(); // set up as a template would, before awake
        configured->waypoints = kCurve;
        configured->speed = 6;
        configured->endMethod = "OnPathEnd";
        // The runner takes ownership here; the raw pointer kept is for access only and must not be
        // used once the mover is destroyed.
        mover = static_cast<PathMover*>(runner->addComponent(std::move(configured)));
        mover->onEnd = [this] { ++callbackEnds; };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    // Distance walked along the path in each of `n` frames.
    std::vector<float> stepLengths(int n) {
        std::vector<float> out;
        float last = mover->distanceTravelled();
        for (int i = 0; i < n; ++i) {
            engine.frame();
            out.push_back(mover->distanceTravelled() - last);
            last = mover->distanceTravelled();
        }
        return out;
    }
};

TEST_F(PathMoverTest, CoversEqualDistancesInEqualTimesOnACurve) {
    frames(2);
    Vector3 last = runner->transform().position();
    float shortest = 1e9f, longest = 0;
    // 150 frames at 0.1 cover about 15 units of a path longer than 24, so the end cuts no step
    // short. Over such small steps the chord is nearly the distance along the curve.
    for (int i = 0; i < 150; ++i) {
        engine.frame();
        const float chord = glm::length(runner->transform().position() - last);
        last = runner->transform().position();
        shortest = std::min(shortest, chord);
        longest = std::max(longest, chord);
    }
    EXPECT_NEAR(shortest, 6.f / 60, 0.002f);
    EXPECT_NEAR(longest, 6.f / 60, 0.002f);
}

TEST_F(PathMoverTest, FacesAlongThePath) {
    frames(40);
    const float d = mover->distanceTravelled();
    EXPECT_GT(glm::dot(runner->transform().forward(), mover->path().tangentAt(d)), 0.999f);
}

TEST_F(PathMoverTest, EndsOnTheLastWaypointWithItsEventOnce) {
    frames(2);
    // Rounded up because a last partial step still takes a whole frame. The 30 frames run beyond
    // it would expose a second end event.
    const int expected = static_cast<int>(std::ceil(mover->path().length() / 6.f * 60));
    frames(expected + 30);
    EXPECT_TRUE(mover->finished());
    EXPECT_EQ(listener->ends, 1);
    EXPECT_EQ(callbackEnds, 1);
    EXPECT_NEAR(static_cast<float>(listener->frame), 1 + expected, 1.f);
    EXPECT_NEAR(glm::length(runner->transform().position() - kCurve.back()), 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(mover->progress(), 1.f);
}

TEST_F(PathMoverTest, PauseHoldsAndResumeContinues) {
    frames(20);
    mover->pause();
    const Vector3 held = runner->transform().position();
    frames(30);
    EXPECT_EQ(runner->transform().position(), held);
    EXPECT_FALSE(mover->isPlaying());
    mover->resume();
    frames(1);
    // One frame of travel. Had time kept counting during the pause, the object would jump about 3
    // units instead.
    EXPECT_NEAR(glm::length(runner->transform().position() - held), 0.1f, 0.005f);
}

TEST_F(PathMoverTest, OwnTimeScaleMultipliesTheGlobalOne) {
    frames(2);
    Time::setTimeScale(0.5f);
    // 6 / 60 * 0.5 = 0.05 a frame; the mover's own scale of 4 then makes it 0.2.
    for (float d : stepLengths(10)) EXPECT_NEAR(d, 0.05f, 1e-3f);
    mover->setTimeScale(4);
    for (float d : stepLengths(10)) EXPECT_NEAR(d, 0.2f, 1e-3f);
    Time::setTimeScale(0);
    for (float d : stepLengths(5)) EXPECT_EQ(d, 0.f);
}

TEST_F(PathMoverTest, SpeedChangeKeepsTheDistanceTravelled) {
    frames(31);
    const float before = mover->distanceTravelled();
    mover->setSpeed(12);
    EXPECT_NEAR(mover->distanceTravelled(), before, 1e-4f);
    for (float d : stepLengths(5)) EXPECT_NEAR(d, 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ(mover->initialSpeed(), 6.f);
    // Zero must hold the position without losing it, so that the next setSpeed() carries on from
    // there.
    mover->setSpeed(0);
    for (float d : stepLengths(5)) EXPECT_EQ(d, 0.f);
    mover->setSpeed(6);
    for (float d : stepLengths(3)) EXPECT_NEAR(d, 0.1f, 1e-3f);
}

TEST_F(PathMoverTest, TimedByDurationAndRestartedFromTheBeginning) {
    // The mover is already on the runner, but no frame has run yet, so these settings still take
    // effect and no tween starts by itself.
    mover->speedBased = false;
    mover->duration = 1.f;
    mover->autoPlay = false;
    frames(5);
    EXPECT_FALSE(mover->tween());
    mover->playFromStart();
    // The jump to the first waypoint happens inside playFromStart(), before another frame runs.
    EXPECT_EQ(runner->transform().position(), kCurve.front());
    frames(61);
    EXPECT_EQ(listener->ends, 1);
    mover->playFromStart();
    EXPECT_FALSE(mover->finished());
    frames(30);
    EXPECT_NEAR(mover->progress(), 0.5f, 0.02f);
}

TEST_F(PathMoverTest, RelativeWaypointsStartWhereTheObjectStands) {
    // Both the flag and the position must be set before playFromStart(): the path is then shifted
    // by (100, 0, 0) and ends at (100, 0, 24).
    mover->autoPlay = false;
    mover->relative = true;
    runner->transform().setPosition({100, 0, 0});
    mover->playFromStart();
    EXPECT_EQ(runner->transform().position(), Vector3(100, 0, 0));
    EXPECT_NEAR(glm::length(mover->path().pointAt(mover->path().length()) - Vector3(100, 0, 24)), 0.f, 1e-3f);
}

TEST_F(PathMoverTest, DestroyingTheMoverStopsItsTween) {
    frames(3);
    // Kept in a local because the mover cannot be asked after it is gone. The listener stays on
    // the runner and would still hear a stray end event.
    auto tween = mover->tween();
    SceneObject::destroyNow(mover);
    EXPECT_FALSE(tween->active());
    frames(2);
    EXPECT_EQ(listener->ends, 0);
}

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<float> seen;
    std::shared_ptr<Tween> start(float duration) {
        return TweenDriver::instance().play(duration, [this](float t) { seen.push_back(t); });
    }
};

TEST_F(TweenTest, StepsByScaledTimeAndCompletesOnce) {
    int done = 0;
    auto t = start(0.5f);
    t->onComplete([&] { ++done; });
    for (int i = 0; i < 40; ++i) engine.frame();
    EXPECT_EQ(done, 1);
    ASSERT_GE(seen.size(), 30u);
    // One frame is 1/60 s of a 0.5 s tween, hence 1/30.
    EXPECT_NEAR(seen.front(), 1.f / 30, 1e-4f);
    EXPECT_FLOAT_EQ(seen.back(), 1.f);
    EXPECT_FALSE(t->active());
    EXPECT_EQ(TweenDriver::instance().activeCount(), 0u);
}

TEST_F(TweenTest, KillPauseAndTimeScale) {
    int done = 0;
    auto t = start(1.f);
    t->onComplete([&] { ++done; }).setTimeScale(2);
    engine.frame();
    EXPECT_NEAR(seen.back(), 2.f / 60, 1e-4f);
    t->pause();
    engine.frame();
    EXPECT_EQ(seen.size(), 1u);
    t->play();
    t->kill();
    for (int i = 0; i < 60; ++i) engine.frame();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(seen.size(), 1u);

    auto u = start(1.f);
    u->onComplete([&] { ++done; });
    // Passing true jumps to the end value and runs onComplete, unlike the plain kill above.
    u->kill(true);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(seen.back(), 1.f);
}

TEST_F(TweenTest, LoopsYoyoAndStepCallbacks) {
    int loops = 0, done = 0;
    auto t = start(0.25f);
    t->setLoops(3, LoopType::Yoyo).onStepComplete([&] { ++loops; }).onComplete([&] { ++done; });
    // A loop takes 15 frames, so the value is 7 frames into the way back, about 1 - 7/15 = 0.53.
    // Three loops need 45 frames, and the third runs forward again, which is why the last value is
    // 1.
    for (int i = 0; i < 22; ++i) engine.frame(); // 22/60 s: into the second, backward loop
    EXPECT_EQ(loops, 1);
    EXPECT_LT(seen.back(), 0.8f);
    for (int i = 0; i < 60; ++i) engine.frame();
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(seen.back(), 1.f);
}

TEST_F(TweenTest, ZeroDurationCompletesInItsFirstStepAndALostTargetKillsSilently) {
    int done = 0;
    start(0)->onComplete([&] { ++done; });
    engine.frame();
    EXPECT_EQ(done, 1);

    SceneObject* target = SceneObject::create("Target");
    auto t = start(1.f);
    t->setTarget(Handle<Object>(target)).onComplete([&] { ++done; });
    target->destroyNow();
    engine.frame();
    EXPECT_FALSE(t->active());
    // Still the 1 from the zero-length tween: losing the target ends the second one without its
    // callback.
    EXPECT_EQ(done, 1);
}

} // namespace
