#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {

class Toggle;

// At most one of its toggles is on (exactly one unless switching off is allowed).
class ToggleGroup : public Component {
    VR_COMPONENT(ToggleGroup, Component)
public:
    static void Describe(TypeBuilder<ToggleGroup>& t);

    bool allowSwitchOff = false;

    void registerToggle(Toggle* t);
    void unregisterToggle(Toggle* t);
    // Turns the others off (notifying their listeners when `notify`).
    void notifyToggleOn(Toggle& on, bool notify = true);
    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    void setAllTogglesOff(bool notify = true);
    // Repairs the group: the first toggle on when none is and that is not allowed; only the
    // first of several that are on stays on.
    void ensureValidState();

protected:
    void start() override { ensureValidState(); }

private:
    std::vector<Toggle*> live() const;
    std::vector<Handle<Toggle>> toggles_;
};

} // namespace vr
