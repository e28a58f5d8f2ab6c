#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Slider;
}

// A bar over several levels with cumulative thresholds: it shows the share of the current
// level and, when the total rises, runs up level by level.
class SliderValueChange : public vr::Component {
    VR_COMPONENT(SliderValueChange, vr::Component)
public:
    static void Describe(vr::TypeBuilder<SliderValueChange>& t);

    vr::Handle<vr::Slider> m_slider;
    std::int64_t m_totalValue = 0;
    std::int64_t m_animValue = 0;
    std::vector<std::int64_t> maxValueList;
    vr::Handle<vr::SceneObject> upgradeFXPref; // shown on the bar for half a second per level up
    float speed = 1; // one that is not finite counts as 1
    int preMaxIndex = 0;

    void Init(std::int64_t value, std::vector<std::int64_t> maxList);
    void Init(std::int64_t value, std::int64_t max) { Init(value, std::vector<std::int64_t>{0, max}); }
    void OnUpdateValue(std::int64_t targetValue);

    // The first threshold above `value` (0 with one threshold or none above).
    int LevelIndex(std::int64_t value) const;
    // The bar's fill for `value`: its share of the level it is in, full at the last threshold.
    float Fill(std::int64_t value) const;
    // One frame's rise: the rate cut to what remains, at least 1.
    static std::int64_t Step(double perFrame, std::int64_t remaining);

private:
    void Show(std::int64_t value);
    vr::Routine RunUp(std::int64_t target);
    vr::Routine FlashUpgrade();

    vr::RoutineHandle m_Running;
};
