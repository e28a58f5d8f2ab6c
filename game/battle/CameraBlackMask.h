#pragma once
#include "engine/animation/AnimationCurve.h"
#include "game/nav/ShowHideObject.h"

// A black overlay drawn by a renderer in front of the battle camera: half black when shown.
class CameraBlackMask : public ShowHideObject {
    VR_COMPONENT(CameraBlackMask, ShowHideObject)
public:
    static constexpr const char* colorProperty = "_Color";
    static constexpr float shownAlpha = 0.5f;

    static void Describe(vr::TypeBuilder<CameraBlackMask>& t);

    float fadeInTime = 0.2f;
    float fadeOutTime = 0.2f;
    vr::AnimationCurve fadeInCurve = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve fadeOutCurve = vr::AnimationCurve::easeInOut();

protected:
    void _Show(Callback onEnd) override;
    void _Hide(Callback onEnd) override;

private:
    void FadeTo(float alpha, float time, const vr::AnimationCurve& curve, Callback onEnd);
};
