#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Slider;
class Text;
} // namespace vr

// Drives a loading bar (0 to 1) and its percent label: never shows less than 7 %, and runs
// to full over a given time.
class SliderAnim : public vr::Component {
    VR_COMPONENT(SliderAnim, vr::Component)
public:
    using Callback = std::function<void()>;
    static constexpr float MinShownValue = 0.07f;

    SliderAnim() = default;
    SliderAnim(const SliderAnim& other);
    static void Describe(vr::TypeBuilder<SliderAnim>& t);

    vr::Handle<vr::Slider> loadingSlider;
    vr::Handle<vr::Text> loadingProgressText;

    // Sets the bar and the label ("40.0%") to `value`, kept within [0.07, 1].
    void SetSliderValue(float value);
    // Back to the least shown value; a run in progress stops.
    void ResetAnim();
    // Calls `onEnd` after `time` seconds of real time; meanwhile, when the bar is shown, runs
    // it linearly from where it is to full over `time` scaled seconds.
    void PlaySlider(float time, Callback onEnd);

private:
    vr::Routine RunToFull(float time);

    vr::RoutineHandle m_Running;
};
