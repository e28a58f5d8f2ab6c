/*
 * Polls keys and stick and feeds the pad through the calls a finger uses: SetBallOffset while
 * tilted, OnPointerUp on release. m_Moving makes sure the stop is reported once.
 */
#include "game/runner/JoyPadDesktopInput.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "game/runner/JoyPad.h"

VR_REGISTER_COMPONENT(JoyPadDesktopInput);

void JoyPadDesktopInput::Describe(vr::TypeBuilder<JoyPadDesktopInput>& t) {
    t.field("keyOffset", &JoyPadDesktopInput::keyOffset).field("joyPad", &JoyPadDesktopInput::joyPad);
}

float JoyPadDesktopInput::ReadSideways() {
    using vr::Input;
    using vr::Key;
    const float keys = float(Input::getKey(Key::D) || Input::getKey(Key::Right)) -
                       float(Input::getKey(Key::A) || Input::getKey(Key::Left));
    // Left and right held together cancel to 0, so the stick is read instead.
    if (keys != 0) return keys;
    const float stick = Input::gamepadAxis(vr::GamepadAxis::LeftX);
    return std::abs(stick) > Input::kStickDeadZone ? stick : 0.f;
}

void JoyPadDesktopInput::update() {
    if (onAttack &&
        (vr::Input::getKeyDown(vr::Key::Space) || vr::Input::getGamepadButtonDown(vr::GamepadButton::South)))
        onAttack();
    JoyPad* pad = joyPad.get();
    if (!pad) pad = gameObject()->getComponent<JoyPad>();
    if (!pad || pad->fingerDown()) {
        // Dropped without a stop report, which would break into the finger's own move.
        m_Moving = false;
        return;
    }
    const float side = ReadSideways();
    if (side != 0) {
        m_Moving = true;
        // Half tilt gives 8 units with the default keyOffset in relative mode, 50 in absolute
        // mode.
        pad->SetBallOffset({side * (pad->relativeMode ? keyOffset : 100.f), 0});
    } else if (m_Moving) {
        m_Moving = false;
        pad->OnPointerUp({0, 0});
    }
}
