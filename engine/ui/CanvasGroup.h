#pragma once
#include "engine/core/Component.h"

namespace vr {

class SceneObject;

// Fades and locks a whole branch of the UI at once: its alpha multiplies every graphic below
// (nested groups multiply), a group that is not interactable disables the controls below, and
// one that does not block raycasts lets pointers through everything below. A group that
// ignores parent groups starts afresh from itself.
class CanvasGroup : public Component {
    VR_COMPONENT(CanvasGroup, Component)
public:
    // What the groups over one object add up to.
    struct State {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool operator==(const State&) const = default;
    };

    static void Describe(TypeBuilder<CanvasGroup>& t);

    float alpha() const { return alpha_; }
    void setAlpha(float alpha); // clamped to 0..1
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on);

    // `above` (the state over this group's object) with this group applied.
    State apply(const State& above) const;
    // The state of the enabled groups on `o` and its ancestors.
    static State stateOf(const SceneObject& o);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // Controls below show their disabled look (or lose it) at once.
    void notifyControls();

    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace vr
