#pragma once
#include "engine/core/Component.h"

namespace vr {

// The script of the UI demo template: its buttons, toggles and slider call these by name,
// and the counts go into the run's closing report ("ui").
class UiDemo : public Component {
    VR_COMPONENT(UiDemo, Component)
public:
    static void Describe(TypeBuilder<UiDemo>& t);

    int starts = 0;
    int shops = 0;
    int lastLevel = 0;
    int toggles = 0;
    float volume = -1;

    void OnStart();
    void OnShop();
    void OnLevel(int level);
    void OnToggle(int on);
    void OnVolume(float value);

private:
    void report() const;
};

} // namespace vr
