/*
 * Runs the three phases of a scene switch: a fade in, a loading phase and a fade out. Both fades
 * go through Fade, which sets blocking, curve and alpha together. The loading phase is open as
 * long as m_OnInLoadingAnimEnd holds a callback, and EndLoading closes it for all waiting switches
 * at once. What calls EndLoading depends on the setup: a timed pause without a bar, the bar's own
 * run, or OnDataProgress reaching 1.
 */
#include "game/nav/NormalSceneLoadingAnim.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/anim/SliderAnim.h"
#include "game/anim/ZUIAnimTools.h"
#include "game/res/AudioController.h"

VR_REGISTER_COMPONENT(NormalSceneLoadingAnim);

// Copies the authored settings and leaves the runtime state at its defaults, so a copy looks up
// its own canvas and tools and does not start out with another overlay's waiting callbacks.
NormalSceneLoadingAnim::NormalSceneLoadingAnim(const NormalSceneLoadingAnim& other)
    : ViewControllerLoadAnimation(other), canvasSortingOrder(other.canvasSortingOrder), trans(other.trans),
      showAnimTime(other.showAnimTime), loadingAnimTime(other.loadingAnimTime), hideAnimTime(other.hideAnimTime),
      showAnimCurve(other.showAnimCurve), hideAnimCurve(other.hideAnimCurve), playSound(other.playSound),
      showText(other.showText), sliderAnim(other.sliderAnim), inloadingText(other.inloadingText),
      SelfPlaySliderAnim(other.SelfPlaySliderAnim), dataInitPercent(other.dataInitPercent),
      LoadingTextAnimFPS(other.LoadingTextAnimFPS) {}

void NormalSceneLoadingAnim::Describe(vr::TypeBuilder<NormalSceneLoadingAnim>& t) {
    t.field("canvasSortingOrder", &NormalSceneLoadingAnim::canvasSortingOrder)
        .field("trans", &NormalSceneLoadingAnim::trans)
        .field("showAnimTime", &NormalSceneLoadingAnim::showAnimTime)
        .field("loadingAnimTime", &NormalSceneLoadingAnim::loadingAnimTime)
        .field("hideAnimTime", &NormalSceneLoadingAnim::hideAnimTime)
        .field("showAnimCurve", &NormalSceneLoadingAnim::showAnimCurve)
        .field("hideAnimCurve", &NormalSceneLoadingAnim::hideAnimCurve)
        .field("playSound", &NormalSceneLoadingAnim::playSound)
        .field("showText", &NormalSceneLoadingAnim::showText)
        .field("sliderAnim", &NormalSceneLoadingAnim::sliderAnim)
        .field("inloadingText", &NormalSceneLoadingAnim::inloadingText)
        .field("SelfPlaySliderAnim", &NormalSceneLoadingAnim::SelfPlaySliderAnim)
        .field("dataInitPercent", &NormalSceneLoadingAnim::dataInitPercent)
        .field("LoadingTextAnimFPS", &NormalSceneLoadingAnim::LoadingTextAnimFPS);
}

ZUIAnimTools* NormalSceneLoadingAnim::Tools() {
    if (!_mZuiAnimTools) {
        ZUIAnimTools* own = gameObject()->getComponent<ZUIAnimTools>();
        _mZuiAnimTools = own ? own : gameObject()->addComponent<ZUIAnimTools>();
    }
    return _mZuiAnimTools.get();
}

void NormalSceneLoadingAnim::awake() {
    m_Canvas = gameObject()->getComponent<vr::Canvas>();
    InputBlocker();
    Tools();
    // The content stays off until a show turns it on; the end of the hide turns it off again.
    if (trans) trans->setActive(false);
}

void NormalSceneLoadingAnim::Fade(bool in, Callback onEnd) {
    if (m_Canvas) m_Canvas->sortingOrder = canvasSortingOrder;
    // Blocking follows the direction at once, not at the end of the fade: touches are held from
    // the first frame of a fade in and released from the first frame of a fade out.
    SetBlocking(in);
    ZUIAnimTools* tools = Tools();
    tools->InitCurve(in ? showAnimCurve : hideAnimCurve);
    // A fade in starts from zero alpha whatever the last fade left; a fade out goes on from the
    // alphas now on screen.
    if (in) tools->SetImgTxtAlpha(&transform(), 0);
    tools->UIAlpha(&transform(), in ? 1.f : 0.f, in ? showAnimTime : hideAnimTime, std::move(onEnd));
}

void NormalSceneLoadingAnim::_PlayShowAnim(ViewController*, Callback onAnimEnd) {
    if (trans) trans->setActive(true);
    Fade(true, std::move(onAnimEnd));
    if (playSound)
        if (AudioController* audio = AudioController::instance()) audio->PlayUISound("sound_scene_load", 1.f);
}

void NormalSceneLoadingAnim::_PlayInLoadingAnim(Callback onEnd) {
    const bool first = m_OnInLoadingAnimEnd.empty();
    // Pushed even when the callback is empty, because the list's size is what marks the phase as
    // open. The check for the first one therefore has to come before this line.
    m_OnInLoadingAnimEnd.push_back(std::move(onEnd));
    if (!first) return; // the phase already running ends them all
    timer = 0;
    m_PointIndex = 0;
    if (inloadingText) inloadingText->setText(loadingLabel);
    // Without a bar the phase is a plain pause of loadingAnimTime, and OnDataProgress has no
    // effect on it.
    if (!sliderAnim) {
        startRoutine(EndLoadingAfter(loadingAnimTime));
        return;
    }
    sliderAnim->gameObject()->setActive(true);
    if (!SelfPlaySliderAnim) return; // OnDataProgress ends it
    vr::Handle<NormalSceneLoadingAnim> self(this);
    sliderAnim->PlaySlider(loadingAnimTime, [self] {
        if (self) self->EndLoading();
    });
}

vr::Routine NormalSceneLoadingAnim::EndLoadingAfter(float seconds) {
    co_await vr::seconds(seconds);
    EndLoading();
}

void NormalSceneLoadingAnim::OnDataProgress(float progress) {
    if (!sliderAnim) return;
    // Data progress fills just the first part of the bar: with dataInitPercent 0.4, a progress of
    // 0.5 puts it at 0.2. The rest is left to the timed run that starts at 1.
    sliderAnim->SetSliderValue(dataInitPercent * progress);
    // Written as a negation so that a NaN progress also returns here instead of ending the phase.
    if (!(progress >= 1)) return;
    vr::Handle<NormalSceneLoadingAnim> self(this);
    sliderAnim->PlaySlider(loadingAnimTime, [self] {
        if (self) self->EndLoading();
    });
}

void NormalSceneLoadingAnim::EndLoading() {
    // The list is emptied before the callbacks run, so InLoading is already false for them, and a
    // callback that begins another loading phase counts as the first of a new one instead of
    // joining a finished list.
    auto ends = std::move(m_OnInLoadingAnimEnd);
    m_OnInLoadingAnimEnd.clear();
    // Last: a callback may take the overlay away.
    for (auto& end : ends)
        if (end) end();
}

void NormalSceneLoadingAnim::_PlayHideAnim(Callback onAnimEnd) {
    vr::Handle<NormalSceneLoadingAnim> self(this);
    Fade(false, [self, onAnimEnd = std::move(onAnimEnd)] {
        // The bar is reset after the fade, when it is out of sight, so the next switch starts from
        // a fresh one. The caller's callback runs even if the overlay is gone by then.
        if (NormalSceneLoadingAnim* anim = self.get()) {
            if (anim->trans) anim->trans->setActive(false);
            if (anim->sliderAnim) anim->sliderAnim->ResetAnim();
        }
        if (onAnimEnd) onAnimEnd();
    });
}

void NormalSceneLoadingAnim::update() {
    if (!InLoading() || !inloadingText) return;
    timer += vr::Time::deltaTime();
    // At 6 frames a second a step takes about 0.167 s, and the label cycles through no dots, one,
    // two and three before starting over. An FPS of 0 gives a step of 10000 s, which in practice
    // holds the label still.
    if (timer <= LoadingTextAnimTimePerFrame()) return;
    timer = 0;
    m_PointIndex = (m_PointIndex + 1) % int(m_PointStrs.size());
    inloadingText->setText(loadingLabel + m_PointStrs[m_PointIndex]);
}
