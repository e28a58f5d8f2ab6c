#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Handle.h"
#include "game/nav/TipsBase.h"

namespace vr {
class SceneObject;
}
class ZTransformAnim;

// A toast that fades and swells in, shines while it is up, and fades out growing before it
// destroys itself. Higher priorities win over lower ones where several compete.
class ToastTips : public TipsBase {
    VR_COMPONENT(ToastTips, TipsBase)
public:
    static constexpr float fadeInTime = 0.2f;
    static constexpr float fadeOutTime = 0.4f;
    static constexpr float fadeOutScale = 1.5f;
    static constexpr float fxLifeTime = 5.f;

    ToastTips() = default;
    ToastTips(const ToastTips& other);
    static void Describe(vr::TypeBuilder<ToastTips>& t);

    vr::AnimationCurve alphaFadeInCurve = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve alphaFadeOutCurve = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve scaleFadeInCurve = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve scaleFadeOutCurve = vr::AnimationCurve::easeInOut();
    vr::Handle<vr::SceneObject> fxPref;

    int Priority() const { return m_Priority; }
    void setPriority(int value) { m_Priority = value; }
    bool isShowing() const { return m_IsShowing; }
    ZTransformAnim* zTransformAnim();

    void Show();
    void Hide();

protected:
    void awake() override;

private:
    void SetTextEffects(bool on);

    int m_Priority = 0;
    bool m_IsShowing = false;
    vr::Handle<ZTransformAnim> _mZTransformAnim;
};
