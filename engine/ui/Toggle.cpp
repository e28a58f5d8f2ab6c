#include "engine/ui/Toggle.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ToggleGroup.h"

namespace vr {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.field("isOn", &Toggle::isOn_)
        .field("group", &Toggle::group_)
        .field("graphic", &Toggle::graphic_)
        .field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    if (ToggleGroup* g = group_.get()) {
        g->registerToggle(this);
        // Joining a group that already has one on: this one gives way.
        if (isOn_ && g->anyTogglesOn() && g->activeToggles().size() > 1) isOn_ = false;
    }
    showGraphic();
}

void Toggle::onDisable() {
    if (ToggleGroup* g = group_.get()) g->unregisterToggle(this);
    Selectable::onDisable();
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->unregisterToggle(this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->registerToggle(this);
        if (isOn_) group->notifyToggleOn(*this);
    }
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    showGraphic();
}

void Toggle::set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // The last toggle on in a group that must keep one stays on.
    if (!on && g && isActiveAndEnabled() && !g->allowSwitchOff && g->activeToggles().size() <= 1) return;
    isOn_ = on;
    if (on && g && isActiveAndEnabled()) g->notifyToggleOn(*this, notify);
    showGraphic();
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::showGraphic() {
    // Through the tint, so the check keeps its authored colour.
    if (Graphic* g = graphic_.get()) g->setTint({1, 1, 1, isOn_ ? 1.f : 0.f});
}

void Toggle::onPointerClick(PointerEventData& e) {
    if (e.pointerId < kMouseLeft || !isInteractable()) return;
    setIsOn(!isOn_);
}

VR_REGISTER_COMPONENT(Toggle);

} // namespace vr
