#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class BattleHudDemoDisplay;
class ViewControllerNav;

// The script of the battle HUD demo: opens level 1 over the demo ring with the HUD in its home
// state, presses start after `startAfter` seconds, then shows a toast and pops a number over
// the target every half second. The run's closing report says what it did ("battleHud").
class BattleHudDemo : public vr::Component {
    VR_COMPONENT(BattleHudDemo, vr::Component)
public:
    static constexpr int demoMap = 90;
    static constexpr float numberInterval = 0.5f;

    static void Describe(vr::TypeBuilder<BattleHudDemo>& t);

    vr::Handle<vr::Transform> target;
    float startAfter = 2;

protected:
    void start() override;

private:
    vr::Routine Play();
    void Report(const char* key, const nlohmann::json& value);

    vr::Handle<ViewControllerNav> m_Nav;
    vr::Handle<BattleHudDemoDisplay> m_Display;
};
