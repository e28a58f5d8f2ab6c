/*
 * Combines the alpha and the two switches of nested canvas groups into one state, and tells the
 * controls below when a change may affect them. A state is folded from the topmost group that
 * counts down to the nearest, each step taking the result so far.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace vr {

VR_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha_)
        .field("interactable", &CanvasGroup::interactable_)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

// NaN and both infinities become 0, not the nearest bound.
void CanvasGroup::setAlpha(float alpha) { alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.f, 1.f) : 0.f; }

void CanvasGroup::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    notifyControls();
}

void CanvasGroup::setIgnoreParentGroups(bool on) {
    if (on == ignoreParentGroups_) return;
    ignoreParentGroups_ = on;
    notifyControls();
}

void CanvasGroup::onEnable() { notifyControls(); }
void CanvasGroup::onDisable() { notifyControls(); }

CanvasGroup::State CanvasGroup::apply(const State& above) const {
    // Template values are not clamped on the way in.
    const float own = std::isfinite(alpha_) ? std::clamp(alpha_, 0.f, 1.f) : 0.f;
    // A fresh state is full alpha with both switches on, so nothing from above gets through.
    const State base = ignoreParentGroups_ ? State{} : above;
    return {base.alpha * own, base.interactable && interactable_, base.blocksRaycasts && blocksRaycasts_};
}

CanvasGroup::State CanvasGroup::stateOf(const SceneObject& o) {
    // Nearest first; applied from the top down, stopping above a group that ignores its parents.
    std::vector<const CanvasGroup*> groups;
    for (const SceneObject* p = &o; p; p = p->parent()) {
        const CanvasGroup* g = p->getComponent<CanvasGroup>();
        if (!g || !g->isActiveAndEnabled()) continue;
        groups.push_back(g);
        // Stops after adding the group, so it still counts itself. A disabled group was skipped
        // earlier and cannot cut off those above.
        if (g->ignoreParentGroups_) break;
    }
    State s;
    // Alpha 0.5 under a group of 0.8 ends as 0.4; one switch turned off anywhere in the chain
    // stays off.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) s = (*it)->apply(s);
    return s;
}

void CanvasGroup::notifyControls() {
    if (!gameObject()) return;
    gameObject()->visit(true, [](const SceneObject& o) {
        for (Selectable* s : o.getComponentsDerived<Selectable>()) s->refreshState();
        return true;
    });
}

} // namespace vr
