/*
 * Keeps a set of toggles exclusive. Toggles join and leave as they are enabled and disabled, and
 * report here when turned on. State changes go through Toggle::set, which can run listeners, so
 * loops walk the copy from live() rather than toggles_.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace vr {

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) { t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void ToggleGroup::registerToggle(Toggle* t) {
    for (auto& h : toggles_)
        if (h.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::unregisterToggle(Toggle* t) {
    // Handles whose toggle is gone are dropped along the way.
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.get() == t; });
}

std::vector<Toggle*> ToggleGroup::live() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.get()) out.push_back(t);
    return out;
}

// The toggle passed in must already be on: Toggle::set refuses to switch off the last active one.
void ToggleGroup::notifyToggleOn(Toggle& on, bool notify) {
    for (Toggle* t : live())
        if (t != &on && t->isOn()) t->set(false, notify);
}

bool ToggleGroup::anyTogglesOn() const {
    for (Toggle* t : live())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : live())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Lifted for the loop, otherwise the last active toggle would refuse to go off.
    allowSwitchOff = true;
    for (Toggle* t : live()) t->set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::ensureValidState() {
    auto on = activeToggles();
    if (on.empty() && !allowSwitchOff) {
        if (auto all = live(); !all.empty()) all.front()->set(true, true);
    } else if (on.size() > 1) {
        notifyToggleOn(*on.front());
    }
}

VR_REGISTER_COMPONENT(ToggleGroup);

} // namespace vr
