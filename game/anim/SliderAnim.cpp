#include "game/anim/SliderAnim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/anim/ZUIAnimTools.h"
#include "game/util/DoActionDelay.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(SliderAnim);

SliderAnim::SliderAnim(const SliderAnim& other)
    : Component(other), loadingSlider(other.loadingSlider), loadingProgressText(other.loadingProgressText) {}

void SliderAnim::Describe(vr::TypeBuilder<SliderAnim>& t) {
    t.field("loadingSlider", &SliderAnim::loadingSlider).field("loadingProgressText", &SliderAnim::loadingProgressText);
}

void SliderAnim::SetSliderValue(float value) {
    // The bar holds no more than full, so the label does not claim more either; NaN reads as
    // no progress.
    value = std::isnan(value) ? MinShownValue : std::clamp(value, MinShownValue, 1.f);
    if (loadingSlider) loadingSlider->setValue(value);
    if (loadingProgressText) loadingProgressText->setText(StringFormat::Format("{0:P1}", value));
}

void SliderAnim::ResetAnim() {
    stopRoutine(m_Running);
    SetSliderValue(0);
}

void SliderAnim::PlaySlider(float time, Callback onEnd) {
    time = ZUIAnimTools::Duration(time);
    if (onEnd) DoActionDelay::DelayAction(time, std::move(onEnd));
    stopRoutine(m_Running);
    if (!loadingSlider || !loadingSlider->gameObject()->activeInHierarchy()) return;
    if (!gameObject()->activeInHierarchy()) {
        SetSliderValue(1); // no frames to run on here: the bar shows the end at once
        return;
    }
    m_Running = startRoutine(RunToFull(time));
}

vr::Routine SliderAnim::RunToFull(float time) {
    // A run of no length lands on full instead of never stepping.
    if (!(time > 0)) {
        SetSliderValue(1);
        co_return;
    }
    const float start = loadingSlider ? loadingSlider->value() : 0.f;
    for (float elapsed = 0; elapsed < time;) {
        elapsed += vr::Time::deltaTime();
        SetSliderValue(start + (1 - start) * std::clamp(elapsed / time, 0.f, 1.f));
        co_await vr::nextFrame();
    }
}
