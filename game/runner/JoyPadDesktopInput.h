#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class JoyPad;

// Keys and a gamepad stick as a finger on the pad: A/D, the arrows or the left stick report
// sideways offsets through the pad, letting go reports a stop. A real finger on the pad wins.
// Space (or the pad's South button) attacks while an attack is offered.
class JoyPadDesktopInput : public vr::Component {
    VR_COMPONENT(JoyPadDesktopInput, vr::Component)
public:
    static void Describe(vr::TypeBuilder<JoyPadDesktopInput>& t);

    // Canvas units a frame at full tilt in the pad's relative mode (0.3 x 16 = 4.8 m/s).
    float keyOffset = 16;
    vr::Handle<JoyPad> joyPad;
    // Set while the HUD offers the attack button.
    std::function<void()> onAttack;

    // -1..1: left or right, from the keys, else from the stick beyond its dead zone.
    static float ReadSideways();

protected:
    void update() override;

private:
    bool m_Moving = false;
};
