/*
 * Fades a black overlay by animating its renderer's colour. Showing and hiding share FadeTo and
 * differ only in target alpha, time and curve.
 */
#include "game/battle/CameraBlackMask.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/anim/ZRendererAnim.h"

VR_REGISTER_COMPONENT(CameraBlackMask);

void CameraBlackMask::Describe(vr::TypeBuilder<CameraBlackMask>& t) {
    t.field("fadeInTime", &CameraBlackMask::fadeInTime)
        .field("fadeOutTime", &CameraBlackMask::fadeOutTime)
        .field("fadeInCurve", &CameraBlackMask::fadeInCurve)
        .field("fadeOutCurve", &CameraBlackMask::fadeOutCurve);
}

void CameraBlackMask::_Show(Callback onEnd) { FadeTo(shownAlpha, fadeInTime, fadeInCurve, std::move(onEnd)); }

void CameraBlackMask::_Hide(Callback onEnd) { FadeTo(0.f, fadeOutTime, fadeOutCurve, std::move(onEnd)); }

void CameraBlackMask::FadeTo(float alpha, float time, const vr::AnimationCurve& curve, Callback onEnd) {
    auto* renderer = gameObject()->getComponent<vr::MeshRenderer>();
    if (!renderer) {
        // With nothing to fade, onEnd still runs at once, so a caller waiting for it can go on.
        if (onEnd) onEnd();
        return;
    }
    auto* anim = gameObject()->getComponent<ZRendererAnim>();
    if (!anim) anim = gameObject()->addComponent<ZRendererAnim>();
    // A fade still running is stopped first, so a hide that comes during a show takes over from
    // it.
    anim->StopAnim();
    anim->SetCurve(curve);
    anim->ColorAnim(renderer, colorProperty, vr::Color{0, 0, 0, alpha}, time, std::move(onEnd));
}
