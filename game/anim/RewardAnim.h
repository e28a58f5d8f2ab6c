#pragma once
#include <functional>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Camera;
}

// Flies a reward (a coin, an icon) to a target through a random transit point.
class RewardAnim : public vr::Component {
    VR_COMPONENT(RewardAnim, vr::Component)
public:
    using Callback = std::function<void()>;
    static void Describe(vr::TypeBuilder<RewardAnim>& t);
    static constexpr float kTransitShare = 0.3f;

    // The game calls it `type`; that name is the component's type here and in templates.
    int flyType = 1; // 1: pulled flight; 0: along the Newton curve through the transit point
    vr::AnimationCurve m_CurveToTransit = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve m_CurveToTarget = vr::AnimationCurve::easeInOut();
    vr::Handle<vr::Camera> uiCamera;

    // `rect` moves in world space to `targetPos`; OnEnd comes after the flight time.
    void PlayFlyToAnim(vr::Transform* rect, vr::Vector3 targetPos, vr::Vector2 roundDir, vr::Vector2 transitPosRange,
                       float time, Callback OnEnd);
    // Mirrors a position back into the screen horizontally (about x = 0 or the right edge).
    vr::Vector3 EnsureInScreen(vr::Vector3 pos) const;
    // Flight time: `time` scaled by the share of the way left after the transit point.
    static float FlightTime(float time, vr::Vector3 start, vr::Vector3 transit, vr::Vector3 target);
    vr::Vector3 LastTransit() const { return m_Transit; }

private:
    vr::Vector3 PickTransit(vr::Vector3 start, vr::Vector2 roundDir, vr::Vector2 range) const;
    vr::Routine Pulled(vr::Handle<vr::Transform> t, vr::Vector3 start, vr::Vector3 transit, vr::Vector3 target, float time);
    vr::Routine Newton(vr::Handle<vr::Transform> t, vr::Vector3 start, vr::Vector3 transit, vr::Vector3 target, float time);

    vr::Vector3 m_Transit{0.f};
};
