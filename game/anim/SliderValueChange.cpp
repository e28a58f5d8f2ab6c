/*
 * Shows a running total on a slider as the filled share of the level it lies in. Init sorts the
 * thresholds and shows the first value; OnUpdateValue then records the new total at once and
 * starts a routine that raises the shown value frame by frame. The total and the shown value are
 * kept apart, so a further rise during a run carries on from what the bar shows. A change of level
 * on the way can start a short flash of the upgrade object.
 */
#include "game/anim/SliderValueChange.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(SliderValueChange);

void SliderValueChange::Describe(vr::TypeBuilder<SliderValueChange>& t) {
    t.field("m_slider", &SliderValueChange::m_slider)
        .field("upgradeFXPref", &SliderValueChange::upgradeFXPref)
        .field("speed", &SliderValueChange::speed);
}

// Relies on ascending thresholds. With {0, 100, 300}, a value of 150 gives index 2, while 300 has
// nothing above it and gives 0.
int SliderValueChange::LevelIndex(std::int64_t value) const {
    if (maxValueList.size() <= 1) return 0;
    for (size_t i = 0; i < maxValueList.size(); ++i)
        if (maxValueList[i] > value) return static_cast<int>(i);
    return 0;
}

float SliderValueChange::Fill(std::int64_t value) const {
    // Handled first because LevelIndex gives 0 at or past the last threshold, which would pick the
    // wrong level.
    if (maxValueList.empty() || value >= maxValueList.back()) return 1.f;
    const int i = LevelIndex(value);
    const std::int64_t top = maxValueList[i];
    const std::int64_t bottom = i > 0 ? maxValueList[i - 1] : 0;
    // Two equal thresholds make a level of no size: it counts as filled.
    if (top <= bottom) return 1.f;
    // With {0, 100, 300}, a value of 150 lies in the level from 100 to 300 and fills (150 - 100) /
    // 200 = 0.25.
    return std::clamp(static_cast<float>(value - bottom) / static_cast<float>(top - bottom), 0.f, 1.f);
}

void SliderValueChange::Show(std::int64_t value) {
    m_animValue = value;
    if (!m_slider) return;
    m_slider->setMinValue(0);
    m_slider->setMaxValue(1);
    const float fill = Fill(value);
    m_slider->setValueWithoutNotify(fill);
    if (vr::SceneObject* area = m_slider->gameObject()->findChild("Fill Area")) area->setActive(fill > 0);
}

void SliderValueChange::Init(std::int64_t value, std::vector<std::int64_t> maxList) {
    std::sort(maxList.begin(), maxList.end());
    maxValueList = std::move(maxList);
    if (!m_slider) m_slider = gameObject()->getComponent<vr::Slider>();
    m_totalValue = value;
    preMaxIndex = LevelIndex(value);
    Show(value);
}

void SliderValueChange::OnUpdateValue(std::int64_t targetValue) {
    if (!gameObject()->activeInHierarchy() || maxValueList.empty()) return;
    // The total stops at the last threshold and only rises; an equal or lower target leaves a
    // current run alone.
    targetValue = std::min(targetValue, maxValueList.back());
    if (targetValue <= m_totalValue) return;
    m_totalValue = targetValue;
    stopRoutine(m_Running);
    m_Running = startRoutine(RunUp(targetValue));
}

std::int64_t SliderValueChange::Step(double perFrame, std::int64_t remaining) {
    // Compared as doubles before any cast, so a huge, endless or NaN rate is no overflow.
    if (!(perFrame >= 1)) return 1;
    if (perFrame >= static_cast<double>(remaining)) return remaining;
    // A very large remainder can round up as a double, so the cast result is held to the exact
    // integer.
    return std::min(static_cast<std::int64_t>(perFrame), remaining);
}

vr::Routine SliderValueChange::RunUp(std::int64_t target) {
    if (!std::isfinite(speed))
        GameDebug::LogError("SliderValueChange: speed " + TextForm::Of(speed) + " is no rate; using 1");
    const double rate = std::isfinite(speed) ? speed : 1.0;
    std::int64_t shown = m_animValue;
    while (shown < target) {
        const int level = LevelIndex(shown);
        const std::int64_t top = maxValueList[level], bottom = level > 0 ? maxValueList[level - 1] : 0;
        // The step grows with the level's size: at speed 1 a level from 100 to 300 gives 200 / 30
        // = 6.67, cut to 6 a frame.
        shown += Step(rate * (static_cast<double>(top) - static_cast<double>(bottom)) / 30.0, target - shown);
        const int now = LevelIndex(shown);
        if (now != preMaxIndex) {
            preMaxIndex = now;
            // Two thresholds, as the two-number Init makes, are a single level, so nothing
            // flashes.
            if (maxValueList.size() > 2) startRoutine(FlashUpgrade());
        }
        Show(shown);
        co_await vr::nextFrame();
    }
    Show(target);
}

vr::Routine SliderValueChange::FlashUpgrade() {
    if (!upgradeFXPref) co_return;
    upgradeFXPref->setActive(true);
    co_await vr::seconds(0.5f);
    // Checked again because the object may be gone after the wait.
    if (upgradeFXPref) upgradeFXPref->setActive(false);
}
