/*
 * Runs a toast from its entry to its destruction. Show starts a fade and a scaling together and
 * may spawn an effect, and the end of the fade turns on the label's own effects; Hide fades out
 * while growing and destroys the object when the fade ends. One fader and one scaler serve both
 * directions, so their curve has to be set before each use.
 */
#include "game/nav/ToastTips.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/anim/DelayDestroy.h"
#include "game/anim/UIBrightEffect.h"
#include "game/anim/UITextPingPongAnim.h"
#include "game/anim/ZTransformAnim.h"
#include "game/anim/ZUIAnimTools.h"

VR_REGISTER_COMPONENT(ToastTips);

// The showing flag and the scaler handle are left out: a copy starts as not showing and finds or
// adds a scaler on its own object.
ToastTips::ToastTips(const ToastTips& other)
    : TipsBase(other), alphaFadeInCurve(other.alphaFadeInCurve), alphaFadeOutCurve(other.alphaFadeOutCurve),
      scaleFadeInCurve(other.scaleFadeInCurve), scaleFadeOutCurve(other.scaleFadeOutCurve), fxPref(other.fxPref),
      m_Priority(other.m_Priority) {}

void ToastTips::Describe(vr::TypeBuilder<ToastTips>& t) {
    t.field("Priority", &ToastTips::m_Priority)
        .field("alphaFadeInCurve", &ToastTips::alphaFadeInCurve)
        .field("alphaFadeOutCurve", &ToastTips::alphaFadeOutCurve)
        .field("scaleFadeInCurve", &ToastTips::scaleFadeInCurve)
        .field("scaleFadeOutCurve", &ToastTips::scaleFadeOutCurve)
        .field("fxPref", &ToastTips::fxPref);
}

ZTransformAnim* ToastTips::zTransformAnim() {
    if (!_mZTransformAnim) {
        ZTransformAnim* own = gameObject()->getComponent<ZTransformAnim>();
        _mZTransformAnim = own ? own : gameObject()->addComponent<ZTransformAnim>();
    }
    return _mZTransformAnim.get();
}

void ToastTips::awake() {
    TipsBase::awake();
    SetTextEffects(false);
    // fxPref serves as a template: it stays inactive, and Show activates a copy of it.
    if (fxPref) fxPref->setActive(false);
}

void ToastTips::SetTextEffects(bool on) {
    if (!contentText) return;
    vr::SceneObject* label = contentText->gameObject();
    if (auto* bright = label->getComponent<UIBrightEffect>()) bright->setEnabled(on);
    if (auto* swing = label->getComponent<UITextPingPongAnim>()) swing->setEnabled(on);
}

void ToastTips::Show() {
    m_IsShowing = true;
    ZUIAnimTools* tools = MZuiAnimTools();
    tools->InitCurve(alphaFadeInCurve);
    tools->SetImgTxtAlpha(&transform(), 0);
    // The fade can outlast the toast, so the callback goes through a handle.
    vr::Handle<ToastTips> self(this);
    tools->UIAlpha(&transform(), 1.f, fadeInTime, [self] {
        if (self) self->SetTextEffects(true);
    });
    transform().setLocalScale(vr::Vector3(0.f));
    zTransformAnim()->SetCurve(scaleFadeInCurve);
    zTransformAnim()->ScaleTo(&transform(), vr::Vector3(1.f), fadeInTime, {});
    if (fxPref) {
        // Placed under the toast's parent, so the copy neither scales with the toast nor goes when
        // the toast is destroyed.
        vr::SceneObject* fx = fxPref->instantiate(transform().parent());
        fx->transform().setPosition(transform().position());
        fx->setActive(true);
        fx->addComponent<DelayDestroy>()->lifeTime = fxLifeTime;
    }
}

void ToastTips::Hide() {
    m_IsShowing = false;
    ZUIAnimTools* tools = MZuiAnimTools();
    tools->InitCurve(alphaFadeOutCurve);
    vr::Handle<ToastTips> self(this);
    // Destruction hangs on the fade, not on the scaling; both are given the same 0.4 seconds.
    tools->UIAlpha(&transform(), 0.f, fadeOutTime, [self] {
        if (self) self->gameObject()->destroy();
    });
    zTransformAnim()->SetCurve(scaleFadeOutCurve);
    zTransformAnim()->ScaleTo(&transform(), vr::Vector3(fadeOutScale), fadeOutTime, {});
}
