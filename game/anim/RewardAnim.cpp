/*
 * Flies a transform to a target by way of a random transit point. PlayFlyToAnim picks that point,
 * stretches or shrinks the time to suit it, and starts one of two routines by flyType: a
 * polynomial path for 0, a two-legged pulled path otherwise. Both routines move the transform once
 * per frame, stop when it is gone, and finish by setting the target position outright.
 */
#include "game/anim/RewardAnim.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/anim/InterpolationCalculate.h"
#include "game/util/DoActionDelay.h"

VR_REGISTER_COMPONENT(RewardAnim);

using vr::Vector3;

void RewardAnim::Describe(vr::TypeBuilder<RewardAnim>& t) {
    t.field("flyType", &RewardAnim::flyType)
        .field("m_CurveToTransit", &RewardAnim::m_CurveToTransit)
        .field("m_CurveToTarget", &RewardAnim::m_CurveToTarget)
        .field("uiCamera", &RewardAnim::uiCamera);
}

// Scales the time by the transit-to-target distance over the direct one. With start at x = 0,
// target at 100 and transit at -20, the factor is 120 / 100, so 1 second becomes 1.2.
float RewardAnim::FlightTime(float time, Vector3 start, Vector3 transit, Vector3 target) {
    const float whole = glm::length(target - start);
    // A reward already at its target has no way to share out: it takes the plain time.
    return whole > 0 ? time * glm::length(target - transit) / whole : time;
}

Vector3 RewardAnim::PickTransit(Vector3 start, vr::Vector2 roundDir, vr::Vector2 range) const {
    auto& random = vr::Engine::current().random();
    // Type 0 ignores both roundDir and range.
    if (flyType == 0) return start + Vector3(random.range(-100.f, 100.f), random.range(-100.f, 100.f), 0);
    // A zero direction cannot be normalised, so the offset is drawn from the whole box instead.
    if (roundDir == vr::Vector2(0.f))
        return start + Vector3(random.range(-range.x, range.x), random.range(-range.y, range.y), 0);
    // Only the direction of roundDir counts; the reach comes from range. A range of (30, 40) has
    // length 50, giving offsets 25 to 50 long.
    const vr::Vector2 dir = glm::normalize(roundDir) * random.range(0.5f, 1.f) * glm::length(range);
    return start + Vector3(dir, 0);
}

void RewardAnim::PlayFlyToAnim(vr::Transform* rect, Vector3 targetPos, vr::Vector2 roundDir,
                               vr::Vector2 transitPosRange, float time, Callback OnEnd) {
    // Without a transform no flight starts and OnEnd is not scheduled either.
    if (!rect) return;
    const Vector3 start = rect->position();
    m_Transit = PickTransit(start, roundDir, transitPosRange);
    const float flight = FlightTime(time, start, m_Transit, targetPos);
    const vr::Handle<vr::Transform> t(rect);
    if (flyType == 0) startRoutine(Newton(t, start, m_Transit, targetPos, flight));
    else startRoutine(Pulled(t, start, m_Transit, targetPos, flight));
    // Runs on its own delay of the same length; the flight routines do not call it.
    if (OnEnd) DoActionDelay::DelayAction(flight, std::move(OnEnd));
}

// Out towards the transit point while the target pulls harder each frame, then in along the
// target curve, bent towards (target + transit - start) by a pull that fades.
vr::Routine RewardAnim::Pulled(vr::Handle<vr::Transform> t, Vector3 start, Vector3 transit, Vector3 target, float time) {
    const float outTime = time * kTransitShare, inTime = time - outTime;
    const Vector3 bend = target + transit - start;
    float elapsed = 0, pull = 0.08f;
    Vector3 reached = start;
    while (t && elapsed < outTime) {
        elapsed += vr::Time::deltaTime();
        const Vector3 p = glm::mix(start, transit, m_CurveToTransit.evaluate(std::min(elapsed / outTime, 1.f)));
        // The pull starts at 0.08 and grows by a tenth per frame, not per second, so the path
        // depends on the frame rate. It would pass 1 on the 28th frame, hence the clamp, which
        // keeps the point from overshooting the target.
        reached = glm::mix(p, target, std::min(pull, 1.f));
        t->setPosition(reached);
        pull *= 1.1f;
        co_await vr::nextFrame();
    }
    elapsed = 0;
    pull = 0.92f;
    while (t && elapsed < inTime) {
        elapsed += vr::Time::deltaTime();
        const float u = m_CurveToTarget.evaluate(std::min(elapsed / inTime, 1.f));
        const Vector3 straight = glm::mix(reached, target, u);
        // bend - target equals transit - start, so the bow follows the outward direction. The
        // factor u * (1 - u) is 0 at u = 0 and u = 1 and peaks at 0.25, so the leg starts from
        // reached and closes on target whatever the pull is.
        t->setPosition(straight + (bend - target) * pull * u * (1 - u));
        pull *= 0.9f;
        co_await vr::nextFrame();
    }
    // Lands exactly even if the curve does not end at 1 or the time is zero and both loops are
    // skipped.
    if (t) t->setPosition(target);
}

vr::Routine RewardAnim::Newton(vr::Handle<vr::Transform> t, Vector3 start, Vector3 transit, Vector3 target, float time) {
    const std::vector<vr::Vector2> points{{start.x, start.y}, {transit.x, transit.y}, {target.x, target.y}};
    const auto poly = InterpolationCalculate::NewtonInterpolation(points);
    float elapsed = 0;
    while (t && elapsed < time) {
        elapsed += vr::Time::deltaTime();
        // The curve drives x straight from start to target, and y follows from the polynomial. The
        // transit point shapes the path but is passed only if its x lies in that span.
        const float x = start.x + (target.x - start.x) * m_CurveToTarget.evaluate(std::min(elapsed / time, 1.f));
        t->setPosition({x, poly(x), t->position().z});
        co_await vr::nextFrame();
    }
    if (t) t->setPosition({target.x, target.y, t->position().z});
}

Vector3 RewardAnim::EnsureInScreen(Vector3 pos) const {
    const vr::Renderer* renderer = vr::Renderer::tryCurrent();
    const float right = renderer ? static_cast<float>(renderer->screenWidth()) : 540.f;
    // Mirrors x at the edge it crossed: -30 becomes 30, and with a width of 540, 600 becomes 480.
    // One reflection is enough only for an overshoot of up to one width; y and z are left alone.
    if (pos.x < 0) pos.x = -pos.x;
    else if (pos.x > right) pos.x = 2 * right - pos.x;
    return pos;
}
