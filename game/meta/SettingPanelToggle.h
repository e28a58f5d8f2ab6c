#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace vr {
class Image;
class RectTransform;
class Toggle;
} // namespace vr

// An on/off switch: a knob that slides across a track that turns green when on. A change by
// the player is reported; a state set by code is only shown.
class SettingPanelToggle : public vr::Component {
    VR_COMPONENT(SettingPanelToggle, vr::Component)
public:
    SettingPanelToggle() = default;
    SettingPanelToggle(const SettingPanelToggle& other);
    static void Describe(vr::TypeBuilder<SettingPanelToggle>& t);

    vr::Handle<vr::Toggle> toggle; // the one on this object when unset
    vr::Handle<vr::Image> handle;
    vr::Handle<vr::Image> track;
    float onPos = 40.f;
    float offPos = -40.f;
    vr::Color onColor{0.239f, 0.863f, 0.518f, 1.f};
    vr::Color offColor{0.788f, 0.808f, 0.839f, 1.f};
    float animTime = 0.2f;
    std::function<void(bool)> onToggleValue;

    bool isOn() const;
    void isOn(bool value);
    void OnToggleValueChange(bool isOn);

protected:
    void awake() override;

private:
    void Show(bool on, bool animate);
    vr::Routine Slide(vr::Handle<vr::RectTransform> rect, float from, float to);
    vr::RoutineHandle m_Slide;
};
