#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Slider;
class Text;
} // namespace vr

// A labelled slider whose value shows followed by "%" as it stands ("49.6%"); a change made
// by the user is reported once the pointer lets go.
class SliderItem : public vr::Component {
    VR_COMPONENT(SliderItem, vr::Component)
public:
    using Callback = std::function<void(float)>;
    SliderItem() = default;
    SliderItem(const SliderItem& other);
    static void Describe(vr::TypeBuilder<SliderItem>& t);

    vr::Handle<vr::Slider> m_Slider; // the slider below when unset
    vr::Handle<vr::Text> m_TitleText;
    vr::Handle<vr::Text> m_ValueText;
    vr::Handle<vr::SceneObject> m_Handle;

    void Init(float value, float maxValue, const std::string& title, Callback onSliderValueChange);
    void SetInteractable();
    void SetNotInteractable();

protected:
    void awake() override;
    void update() override;

private:
    void ShowValue(float value);

    Callback m_OnChange;
    bool m_Pending = false;
    bool m_Setting = false;
};
