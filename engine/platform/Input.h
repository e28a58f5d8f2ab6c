#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace vr {

enum class Key : uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down, LeftShift, RightShift,
    LeftControl, RightControl, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class PointerPhase { Down, Move, Up, Cancel };

// Pointer ids: the mouse buttons are -1 (left), -2 (right), -3 (middle); touches use their
// finger number from 0. Positions are screen pixels with (0,0) at the bottom-left, matching
// camera screen points and UI pixel coordinates.
constexpr int kMouseLeft = -1;
constexpr int kMouseRight = -2;
constexpr int kMouseMiddle = -3;

struct PointerEvent {
    int id = kMouseLeft;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position{0.f};
    Vector2 delta{0.f}; // since this pointer's previous event
    bool touch = false;
};

// Gamepad buttons by place, as SDL's game controller names them: South is A on an Xbox pad,
// Cross on a PlayStation one.
enum class GamepadButton : uint8_t {
    South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

// Sticks read -1..1 with +y up (pushed away from the player); triggers 0..1.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.f};
    Vector2 deltaPosition{0.f};
    PointerPhase phase = PointerPhase::Down;
};

// Keyboard, mouse, touch and gamepad state for the current frame. The app feeds SDL events
// in before each engine frame; tests inject events directly. Main thread only.
class Input {
public:
    static Input& instance();

    static bool getKey(Key key);
    static bool getKeyDown(Key key); // pressed during this frame
    static bool getKeyUp(Key key);
    static Vector2 mousePosition();
    static bool getMouseButton(int button); // 0 left, 1 right, 2 middle
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static int touchCount();
    static Touch getTouch(int index);
    // This frame's pointer events in arrival order (mouse buttons and touches alike).
    static const std::vector<PointerEvent>& pointerEvents();

    static bool gamepadConnected();
    // The pad came or went during this frame.
    static bool gamepadConnectedThisFrame();
    static bool gamepadDisconnectedThisFrame();
    // A stick inside its dead zone reads 0; beyond it the reading rises from 0 to 1 at full
    // tilt, along the tilt's direction, so small drift never steers. Triggers have a dead zone
    // of their own. Everything reads 0 (and no button is held) without a pad.
    static float gamepadAxis(GamepadAxis axis);
    static Vector2 gamepadLeftStick() { return {gamepadAxis(GamepadAxis::LeftX), gamepadAxis(GamepadAxis::LeftY)}; }
    static bool getGamepadButton(GamepadButton button);
    static bool getGamepadButtonDown(GamepadButton button); // pressed during this frame
    static bool getGamepadButtonUp(GamepadButton button);
    static constexpr float kStickDeadZone = 0.2f;   // of full tilt
    static constexpr float kTriggerDeadZone = 0.1f;
    // Rumbles the first pad: strengths 0..1 for the low and high motors. False when there is
    // no pad (or it cannot rumble).
    static bool rumble(float lowFrequency, float highFrequency, uint32_t milliseconds);

    // Frame boundary: clears the per-frame edges and events.
    void beginFrame();
    // Feeds one SDL event; the drawable size and scale convert window points to pixels.
    void process(const SDL_Event& event, int drawableWidth, int drawableHeight, float pixelScale);
    // Tests and the app's own synthesis (touch-as-mouse off).
    void injectPointer(PointerEvent event);
    void setKey(Key key, bool down);
    // A pad as tests drive it: plugged in or out, raw axis readings (-1..1, +y down as the
    // hardware reports; triggers 0..1) and buttons.
    void injectGamepadConnected(bool connected);
    void injectGamepadAxis(GamepadAxis axis, float raw);
    void injectGamepadButton(GamepadButton button, bool down);
    // Forgets everything held and closes the gamepad (the app does this before SDL shuts down).
    void reset();

    bool quitRequested() const { return quit_; }
    void clearQuit() { quit_ = false; }

private:
    struct Pointer {
        int id;
        Vector2 position;
        long long sdlFinger; // touches only
    };
    void pointer(int id, PointerPhase phase, Vector2 position, bool touch);
    void key(Key key, bool down);
    void mouseButton(int button, bool down, Vector2 position);
    void finger(long long sdlFinger, PointerPhase phase, Vector2 position);
    void openGamepads();
    void closeGamepad(int instanceId);
    void padConnected(bool connected);
    void padButton(GamepadButton button, bool down);
    void releaseHeld();
    void readPadAxes();

    std::array<bool, size_t(Key::Count)> down_{};
    std::array<bool, size_t(Key::Count)> pressed_{};
    std::array<bool, size_t(Key::Count)> released_{};
    std::array<bool, 3> mouse_{};
    std::array<bool, 3> mousePressed_{};
    std::array<bool, 3> mouseReleased_{};
    Vector2 mousePosition_{0.f};
    std::vector<Pointer> active_;     // pressed pointers (mouse buttons and touches)
    std::vector<Touch> touches_;
    std::vector<PointerEvent> events_;
    void* gamepad_ = nullptr; // SDL_GameController
    int gamepadId_ = -1;
    bool padConnected_ = false; // the SDL pad above, or one a test plugged in
    bool padConnectedEdge_ = false;
    bool padDisconnectedEdge_ = false;
    std::array<float, size_t(GamepadAxis::Count)> padAxes_{}; // raw, as reported
    std::array<bool, size_t(GamepadButton::Count)> padDown_{};
    std::array<bool, size_t(GamepadButton::Count)> padPressed_{};
    std::array<bool, size_t(GamepadButton::Count)> padReleased_{};
    bool quit_ = false;
};

} // namespace vr
