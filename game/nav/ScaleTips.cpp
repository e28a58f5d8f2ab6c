/*
 * Pops a tip open, holds it and folds it away. SetContent starts the Pop routine, which scales the
 * object up from hideScale, waits, and scales it back before ending the tip.
 */
#include "game/nav/ScaleTips.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "game/anim/ZTransformAnim.h"
#include "game/res/AudioController.h"

VR_REGISTER_COMPONENT(ScaleTips);

void ScaleTips::Describe(vr::TypeBuilder<ScaleTips>& t) {
    t.field("hideScale", &ScaleTips::hideScale).field("tipRoot", &ScaleTips::tipRoot);
}

void ScaleTips::DestroyTip() { (tipRoot ? tipRoot.get() : gameObject())->destroy(); }

ZTransformAnim* ScaleTips::TransformAnim() {
    if (!mZTransformAnim) {
        ZTransformAnim* own = gameObject()->getComponent<ZTransformAnim>();
        mZTransformAnim = own ? own : gameObject()->addComponent<ZTransformAnim>();
        mZTransformAnim->SetCurve(animCurve);
    }
    return mZTransformAnim.get();
}

void ScaleTips::awake() {
    TipsBase::awake();
    TransformAnim();
    // Folded from the beginning, so nothing shows before SetContent.
    transform().setLocalScale(hideScale);
}

void ScaleTips::SetContent(const std::string& content, Callback onShowEnd) {
    TipsBase::SetContent(content);
    m_OnShowEnd = std::move(onShowEnd);
    // Otherwise the earlier wait would fold the tip in the middle of the new content.
    stopRoutine(m_Pop);
    m_Pop = startRoutine(Pop());
}

// With showTime 2 it waits 1.8 s and the fold ends at 2 s; below popTime the wait is clamped to 0.
vr::Routine ScaleTips::Pop() {
    if (AudioController* audio = AudioController::instance()) audio->PlayUISound("sfx_button_030", 1.f);
    TransformAnim()->ScaleTo(&transform(), vr::Vector3(1.f), popTime, {});
    // The tip opens while this wait runs, so it is all up from 0.2 s to showTime - 0.2 s.
    co_await vr::seconds(std::max(0.f, showTime - popTime));
    vr::Handle<ScaleTips> self(this);
    TransformAnim()->ScaleTo(&transform(), hideScale, popTime, [self] {
        ScaleTips* tip = self.get();
        if (!tip) return;
        if (!tip->m_OnShowEnd) return tip->DestroyTip();
        // Copied because the callback may destroy the tip or set new content, replacing
        // m_OnShowEnd while it runs.
        auto onEnd = tip->m_OnShowEnd;
        vr::guarded("tip show end", onEnd);
    });
}
