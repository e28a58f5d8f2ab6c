#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"

// An editable holder of the four response curves of the reward fly-to effect.
class CurveItem : public vr::Component {
    VR_COMPONENT(CurveItem, vr::Component)
public:
    static void Describe(vr::TypeBuilder<CurveItem>& t);

    vr::AnimationCurve curveToTransit = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve curveToTarget = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve curveScaleFadeIn = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve curveScaleFadeOut = vr::AnimationCurve::easeInOut();
};
