/*
 * Ties a slider to a title, a value label and a change callback. The slider's listener refreshes
 * the label at once but only marks a change as pending; the per-frame update then passes the
 * slider's value on when no pointer is held. Values set by Init can reach the same listener, so a
 * flag keeps them from being reported.
 */
#include "game/anim/SliderItem.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/util/GameDebug.h"
#include "game/util/TextForm.h"

VR_REGISTER_COMPONENT(SliderItem);

// The callback and the flags are left out, so a copy reports to nobody until its own Init.
SliderItem::SliderItem(const SliderItem& other)
    : Component(other), m_Slider(other.m_Slider), m_TitleText(other.m_TitleText), m_ValueText(other.m_ValueText),
      m_Handle(other.m_Handle) {}

void SliderItem::Describe(vr::TypeBuilder<SliderItem>& t) {
    t.field("m_Slider", &SliderItem::m_Slider)
        .field("m_TitleText", &SliderItem::m_TitleText)
        .field("m_ValueText", &SliderItem::m_ValueText)
        .field("m_Handle", &SliderItem::m_Handle);
}

void SliderItem::awake() {
    if (!m_Slider) m_Slider = gameObject()->getComponentInChildren<vr::Slider, true>(true);
    if (!m_Slider) return;
    // A handle that is checked on each call, since the slider may outlive this component.
    const vr::Handle<SliderItem> self(this);
    m_Slider->onValueChanged.addListener([self](float v) {
        if (!self) return;
        self->ShowValue(v);
        if (!self->m_Setting) self->m_Pending = true;
    });
}

void SliderItem::Init(float value, float maxValue, const std::string& title, Callback onSliderValueChange) {
    m_OnChange = std::move(onSliderValueChange);
    if (m_TitleText) m_TitleText->setText(title);
    if (m_Slider) {
        m_Setting = true;
        m_Slider->setMaxValue(maxValue);
        m_Slider->setValue(value);
        m_Setting = false;
    }
    // The label follows what the slider holds after the set, or the given value when there is no
    // slider.
    ShowValue(m_Slider ? m_Slider->value() : value);
}

void SliderItem::ShowValue(float value) {
    // NaN or endless reads as 0; + 0 turns -0 into 0.
    if (!std::isfinite(value)) value = 0;
    if (m_ValueText) m_ValueText->setText(TextForm::Of(value + 0.f) + "%");
}

void SliderItem::update() {
    if (!m_Pending || !m_Slider) return;
    const vr::EventSystem* events = vr::EventSystem::current();
    if (events && events->isPointerHeld()) return;
    // Cleared before the callback runs, so a slider change made inside it can be marked for a
    // later frame.
    m_Pending = false;
    GameDebug::LogError("slider item value change");
    if (m_OnChange) m_OnChange(m_Slider->value());
}

void SliderItem::SetInteractable() {
    if (m_Slider) m_Slider->setInteractable(true);
    if (m_Handle) m_Handle->setActive(true);
}

void SliderItem::SetNotInteractable() {
    if (m_Slider) m_Slider->setInteractable(false);
    if (m_Handle) m_Handle->setActive(false);
}
