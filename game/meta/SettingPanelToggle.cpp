/*
 * Keeps the look of a switch in step with its Toggle. Both ways of changing state end in Show: a
 * player's change arrives through the Toggle's event, is reported and then animated, while
 * isOn(bool) sets the Toggle silently and jumps to the new look. m_Slide holds the running slide
 * so that a new state can replace it.
 */
#include "game/meta/SettingPanelToggle.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

VR_REGISTER_COMPONENT(SettingPanelToggle);

SettingPanelToggle::SettingPanelToggle(const SettingPanelToggle& other)
    : vr::Component(other), toggle(other.toggle), handle(other.handle), track(other.track), onPos(other.onPos),
      offPos(other.offPos), onColor(other.onColor), offColor(other.offColor), animTime(other.animTime) {}

void SettingPanelToggle::Describe(vr::TypeBuilder<SettingPanelToggle>& t) {
    t.field("toggle", &SettingPanelToggle::toggle)
        .field("handle", &SettingPanelToggle::handle)
        .field("track", &SettingPanelToggle::track)
        .field("onPos", &SettingPanelToggle::onPos)
        .field("offPos", &SettingPanelToggle::offPos)
        .field("onColor", &SettingPanelToggle::onColor)
        .field("offColor", &SettingPanelToggle::offColor)
        .field("animTime", &SettingPanelToggle::animTime);
}

void SettingPanelToggle::awake() {
    // A toggle assigned beforehand wins; the lookup on this object is only the fallback.
    if (!toggle) toggle = gameObject()->getComponent<vr::Toggle>();
    if (vr::Toggle* control = toggle.get()) {
        const vr::Handle<SettingPanelToggle> self(this);
        control->onValueChanged.addListener([self](bool on) {
            if (SettingPanelToggle* s = self.get()) s->OnToggleValueChange(on);
        });
        Show(control->isOn(), false);
    }
}

bool SettingPanelToggle::isOn() const {
    const vr::Toggle* control = toggle.get();
    return control && control->isOn();
}

void SettingPanelToggle::isOn(bool value) {
    if (vr::Toggle* control = toggle.get()) control->setIsOnWithoutNotify(value);
    Show(value, false);
}

void SettingPanelToggle::OnToggleValueChange(bool on) {
    if (onToggleValue) onToggleValue(on);
    Show(on, true);
}

void SettingPanelToggle::Show(bool on, bool animate) {
    if (vr::Image* bg = track.get()) bg->setColor(on ? onColor : offColor);
    vr::Image* knob = handle.get();
    auto* rect = knob ? knob->gameObject()->getComponent<vr::RectTransform>() : nullptr;
    if (!rect) return;
    // A slide still running would keep writing its own positions and fight with the new target, so
    // it is stopped before either branch moves the knob.
    stopRoutine(m_Slide);
    const float to = on ? onPos : offPos;
    // The slide starts from where the knob is now, so a quick second press at x = 10 travels from
    // 10 to -40 without a jump. An animTime of 0 takes the direct branch, which also keeps Slide
    // from dividing by zero.
    if (animate && animTime > 0 && gameObject()->activeInHierarchy())
        m_Slide = startRoutine(Slide(vr::Handle<vr::RectTransform>(rect), rect->anchoredPosition().x, to));
    else
        rect->setAnchoredPosition({to, rect->anchoredPosition().y});
}

// The arguments are taken by value because the routine goes on after the caller has returned. The
// handle is tested again after each wait, as the knob may be destroyed in between.
vr::Routine SettingPanelToggle::Slide(vr::Handle<vr::RectTransform> rect, float from, float to) {
    for (float t = 0; t < animTime && rect; t += vr::Time::unscaledDeltaTime()) {
        const float k = t / animTime;
        // Smoothstep eases both ends. From -40 to 40 at k = 0.25 it gives 0.15625, so the knob is
        // at -27.5 where a linear slide would be at -20.
        const float eased = k * k * (3.f - 2.f * k);
        rect->setAnchoredPosition({from + (to - from) * eased, rect->anchoredPosition().y});
        co_await vr::nextFrame();
    }
    // The loop ends without drawing k = 1, so the exact end position is set here.
    if (rect) rect->setAnchoredPosition({to, rect->anchoredPosition().y});
}
