/*
 * Checks tweens of position, rotation, scale and colour on one box, stepping the engine frame by
 * frame. A tween writes its first step inside the starting call and ends exactly on its target.
 * Its movement follows scaled time, while its callback is kept separately and follows real time.
 * Most tests rest on that split: they stop, slow or destroy one side and check that the other
 * still behaves as agreed. The shared counter tells how often callbacks have come.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/anim/ZRendererAnim.h"
#include "game/anim/ZTransformAnim.h"
#include "tests/support/LogCapture.h"

using namespace vr;

namespace {

class TweenComponentsTest : public ::testing::Test {
protected:
    Engine engine;
    SceneObject* box = SceneObject::create("Box");
    ZTransformAnim* anim = box->addComponent<ZTransformAnim>();
    int ends = 0;

    void SetUp() override {
        // With a linear curve the progress equals the share of time that has passed, so the
        // expected values can be counted in frames.
        anim->SetCurve(AnimationCurve::linear());
        engine.frame(); // tweens start from inside a frame, where the delta is the frame's
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    AnimBase::Callback counter() {
        return [this] { ++ends; };
    }
};

TEST_F(TweenComponentsTest, FirstStepRunsAtOnceAndTheLastLandsExactly) {
    auto r = anim->MoveTo(&box->transform(), {60, 0, 0}, 1.f, counter());
    ASSERT_TRUE(r);
    // 60 units over 60 frames make one unit a frame, and the first is there before any further
    // frame runs.
    EXPECT_NEAR(box->transform().position().x, 1.f, 1e-4f);
    frames(29);
    EXPECT_NEAR(box->transform().position().x, 30.f, 1e-3f);
    frames(40);
    // Compared without tolerance: the last step has to write the target itself, not a blend that
    // comes close to it.
    EXPECT_EQ(box->transform().position().x, 60.f);
    EXPECT_FALSE(r.routine.running());
    EXPECT_EQ(ends, 1);
}

TEST_F(TweenComponentsTest, ScaledTimeMovesButTheCallbackKeepsRealTime) {
    Time::setTimeScale(0.5f);
    anim->MoveTo(&box->transform(), {10, 0, 0}, 1.f, counter());
    frames(61);
    EXPECT_EQ(ends, 1);
    // The first step still uses the full 1/60 s of the frame from SetUp, since the scale changed
    // after it. The 61 frames that follow count 1/120 s each: together about 0.525 s, hence 5.25
    // of 10.
    EXPECT_NEAR(box->transform().position().x, 5.25f, 0.1f);
    frames(62);
    EXPECT_EQ(box->transform().position().x, 10.f);
}

TEST_F(TweenComponentsTest, StopAnimForgetsItsCallbackStopAllDoesNot) {
    auto a = anim->MoveTo(&box->transform(), {10, 0, 0}, 0.5f, counter());
    auto b = anim->ScaleTo(&box->transform(), {2, 2, 2}, 0.5f, counter());
    EXPECT_EQ(anim->PendingCallbackCount(), 2u);
    // Stopping a single tween also drops its callback. StopAllAnim halts the movement but leaves
    // the remaining callback waiting, so exactly one comes in the end.
    anim->StopAnim(a);
    EXPECT_EQ(anim->PendingCallbackCount(), 1u);
    anim->StopAllAnim();
    const Vector3 held = box->transform().position();
    frames(40);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(box->transform().position(), held);
    EXPECT_EQ(anim->PendingCallbackCount(), 0u);
}

TEST_F(TweenComponentsTest, CallbackOutlivesTheComponent) {
    anim->MoveTo(&box->transform(), {10, 0, 0}, 0.5f, counter());
    // Removes the component alone; the box lives on. The callback therefore cannot depend on the
    // component that started the tween.
    SceneObject::destroyNow(anim);
    frames(40);
    EXPECT_EQ(ends, 1);
}

TEST_F(TweenComponentsTest, InactiveObjectStartsNothing) {
    box->setActive(false);
    // The returned routine tests as false, and the callback is not queued. Activating the box
    // later does not start the tween after all.
    EXPECT_FALSE(anim->MoveTo(&box->transform(), {10, 0, 0}, 0.1f, counter()));
    box->setActive(true);
    frames(20);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(box->transform().position().x, 0.f);
}

TEST_F(TweenComponentsTest, ZeroDurationWritesTheTargetInItsFirstStepEvenWhenTimeStands) {
    // With a scale of 0 no scaled time passes, so a tween that waited for its time to run out
    // would never finish.
    Time::setTimeScale(0);
    auto r = anim->ScaleTo(&box->transform(), {3, 3, 3}, 0.f, {});
    EXPECT_EQ(box->transform().localScale(), Vector3(3.f));
    frames(2);
    EXPECT_FALSE(r.routine.running());
}

TEST_F(TweenComponentsTest, EulerRotationTakesNoShortcut) {
    box->transform().setLocalEulerAngles({0, 350, 0});
    // The angles are blended as numbers, from 350 down to 10 by way of 180. The short way would
    // cross 0 and turn by just 20 degrees. The tolerance of 6 allows for one step, as 340 / 60 is
    // about 5.7.
    anim->RotateTo(&box->transform(), Vector3(0, 10, 0), 1.f, {}, true);
    frames(29); // 30 steps of 60: half-way
    EXPECT_NEAR(box->transform().localEulerAngles().y, 180.f, 6.f);
    frames(40);
    EXPECT_NEAR(box->transform().localEulerAngles().y, 10.f, 1e-3f);
}

TEST_F(TweenComponentsTest, QuaternionRotationBlendsClamped) {
    const Quaternion target = math::fromEuler({0, 90, 0});
    anim->RotateTo(&box->transform(), target, 0.5f, {}, false);
    frames(40);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(box->transform().rotation(), target)), 1.f, 1e-5f);
    // A progress of 7 is held at 1, so the result is the target itself rather than a turn beyond
    // it.
    const Quaternion half = ZTransformAnim::RotateLerpFunc(Quaternion(1, 0, 0, 0), target, 7.f);
    EXPECT_NEAR(std::abs(glm::dot(half, target)), 1.f, 1e-5f);
}

TEST_F(TweenComponentsTest, NanBlendIsNotWrittenAndALostTransformIsSkipped) {
    box->transform().setPosition({1, 2, 3});
    anim->MoveTo(&box->transform(), {std::nanf(""), 0, 0}, 0.2f, {}, true);
    // Three of the 12 steps are enough: the tween is still running and has refused its NaN blends,
    // so the position is untouched.
    frames(3);
    EXPECT_EQ(box->transform().localPosition(), Vector3(1, 2, 3));

    SceneObject* other = SceneObject::create("Other");
    anim->MoveTo(&other->transform(), {5, 5, 5}, 0.2f, counter());
    // The target vanishes in mid-flight. The routine has to notice this before it writes, and the
    // callback still comes at its time.
    other->destroyNow();
    frames(20);
    EXPECT_EQ(ends, 1);
}

TEST_F(TweenComponentsTest, RendererColourTweenOnTheOwnMaterial) {
    auto* renderer = box->addComponent<MeshRenderer>();
    auto shared = Material::create(ShaderPreset::Lit, Color{1, 1, 1, 1});
    renderer->setSharedMaterial(shared);
    auto* colour = box->addComponent<ZRendererAnim>();
    colour->ColorAnim(renderer, "_Color", Color{1, 0, 0, 1}, 0.25f, counter());
    frames(20);
    // The tween colours the renderer's own material. The shared one must stay white, as other
    // renderers using it would change colour too.
    EXPECT_EQ(renderer->material().getColor("_Color"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(shared->getColor("_Color"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(ends, 1);

    test::LogCapture log;
    colour->ColorAnim(renderer, "_Missing", Color{0, 0, 0, 1}, 0.1f, {});
    EXPECT_TRUE(log.contains("hasProperty:False"));
    // Without a renderer there is nothing to colour, but the caller still gets its callback. The
    // tween on the missing property had none, so the count goes from 1 to 2.
    colour->ColorAnim(nullptr, "_Color", Color{0, 0, 0, 1}, 0.1f, counter());
    frames(10);
    EXPECT_EQ(ends, 2);
}

TEST_F(TweenComponentsTest, ColourThroughAccessorsStartsWhiteWithoutAGetter) {
    auto* colour = box->addComponent<ZRendererAnim>();
    // This component has a curve of its own, separate from the one SetUp changed, and the value
    // checked below needs a linear one.
    colour->SetCurve(AnimationCurve::linear());
    Color seen{0, 0, 0, 0};
    colour->ColorAnim([&](Color c) { seen = c; }, nullptr, Color{0, 0, 0, 1}, 1.f, {});
    // Without a getter the start colour is white, so one step of 60 towards black leaves 1 - 1/60
    // in red. Starting from the black in seen would have left 0.
    EXPECT_NEAR(seen.r, 1.f - 1.f / 60, 1e-4f);
    EXPECT_EQ(ZRendererAnim::ColorLerpFunc({0, 0, 0, 0}, {1, 1, 1, 1}, 3.f), (Color{1, 1, 1, 1}));
}

// A duration that is not a number counts as none: each tween writes its target in its first
// step, ends, and calls back (once the error is logged) instead of never writing.
TEST_F(TweenComponentsTest, NanDurationLandsAtOnceAndCallsBack) {
    auto* colour = box->addComponent<ZRendererAnim>();
    Color seen{1, 1, 1, 1};
    Transform& t = box->transform();
    const float nan = std::nanf("");
    // The landing check belongs to the case because each tween writes to a different place. The
    // name is printed on failure to show which of them broke.
    struct Case {
        const char* name;
        std::function<AnimRoutine()> start;
        std::function<bool()> landed;
    } cases[] = {
        {"move", [&] { return anim->MoveTo(&t, {4, 5, 6}, nan, counter()); },
         [&] { return t.position() == Vector3(4, 5, 6); }},
        {"euler turn", [&] { return anim->RotateTo(&t, Vector3(0, 90, 0), nan, counter(), true); },
         [&] { return std::abs(t.localEulerAngles().y - 90.f) < 1e-3f; }},
        {"scale", [&] { return anim->ScaleTo(&t, {2, 2, 2}, nan, counter()); },
         [&] { return t.localScale() == Vector3(2.f); }},
        {"colour",
         [&] {
             return colour->ColorAnim([&](Color c) { seen = c; }, [&] { return seen; }, Color{0, 0, 1, 1}, nan, counter());
         },
         [&] { return seen == Color{0, 0, 1, 1}; }},
    };
    for (const Case& c : cases) {
        ends = 0;
        test::LogCapture log;
        AnimRoutine r = c.start();
        // Checked before any frame is stepped, as the target has to be there when the starting
        // call returns.
        EXPECT_TRUE(c.landed()) << c.name;
        frames(2);
        EXPECT_FALSE(r.routine.running()) << c.name;
        EXPECT_EQ(ends, 1) << c.name;
        EXPECT_EQ(log.errors().size(), 1u) << c.name;
    }
}

} // namespace
