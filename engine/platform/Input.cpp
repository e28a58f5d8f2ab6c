/*
 * Turns SDL events and injected ones into keyboard, mouse, touch and gamepad state, which the
 * static getters read from one shared instance. process() hands events to private steps that keep
 * the held state and, where it changes, set an edge for the frame; beginFrame() later clears edges
 * and events but leaves what is held. Mouse buttons and fingers both go through pointer(), which
 * tracks pressed pointers and queues their events. Injected keys, pointers and pad buttons take
 * the same private steps, so the same checks for repeats apply to them.
 */
#include "engine/platform/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace vr {
namespace {

Key keyFromSdl(SDL_Keycode k) {
    // Relies on Key listing its letters, digits and function keys in SDL's order: 'c' is 2 past
    // SDLK_a and so becomes Key::C.
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape; // the phone's back button
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    default: return Key::Unknown;
    }
}

int mouseIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Side buttons have no slot in the three-element arrays; mouseButton() drops the -1.
    default: return -1;
    }
}

// These checks guard the array lookups below: the arrays have Count elements, so Count itself is
// already out of range.
bool valid(Key k) { return k != Key::Unknown && k < Key::Count; }
bool valid(GamepadButton b) { return b < GamepadButton::Count; }
bool valid(GamepadAxis a) { return a < GamepadAxis::Count; }

// Sint16 reaches -32768, which would come out slightly below -1 without the max.
float axisFromSdl(Sint16 value) { return std::max(-1.f, float(value) / 32767.f); }

// Readings rise from 0 at the dead zone's edge to 1 at full.
float beyondDeadZone(float amount, float deadZone) {
    // With a dead zone of 0.2, an amount of 0.6 gives 0.4 / 0.8 = 0.5.
    return std::clamp((amount - deadZone) / (1.f - deadZone), 0.f, 1.f);
}

// Both axes of a stick at once (the dead zone is round); +y up.
Vector2 stick(float rawX, float rawY) {
    const Vector2 v(rawX, -rawY);
    const float tilt = glm::length(v);
    // Also keeps a centred stick, whose length is 0, from being divided by zero below.
    if (tilt <= Input::kStickDeadZone) return Vector2(0.f);
    // v / tilt is the pure direction. A raw corner such as (1, 1) has length 1.41, so the tilt is
    // capped at 1 before it is rescaled.
    return v / tilt * beyondDeadZone(std::min(tilt, 1.f), Input::kStickDeadZone);
}

} // namespace

Input& Input::instance() {
    static Input input;
    return input;
}

bool Input::getKey(Key key) { return valid(key) && instance().down_[size_t(key)]; }
bool Input::getKeyDown(Key key) { return valid(key) && instance().pressed_[size_t(key)]; }
bool Input::getKeyUp(Key key) { return valid(key) && instance().released_[size_t(key)]; }
Vector2 Input::mousePosition() { return instance().mousePosition_; }
bool Input::getMouseButton(int b) { return b >= 0 && b < 3 && instance().mouse_[size_t(b)]; }
bool Input::getMouseButtonDown(int b) { return b >= 0 && b < 3 && instance().mousePressed_[size_t(b)]; }
bool Input::getMouseButtonUp(int b) { return b >= 0 && b < 3 && instance().mouseReleased_[size_t(b)]; }
int Input::touchCount() { return int(instance().touches_.size()); }

Touch Input::getTouch(int index) {
    const auto& t = instance().touches_;
    // An index out of range yields a default Touch, whose fingerId 0 looks like a real finger;
    // touchCount() tells the two apart.
    return index >= 0 && index < int(t.size()) ? t[size_t(index)] : Touch{};
}

const std::vector<PointerEvent>& Input::pointerEvents() { return instance().events_; }

bool Input::gamepadConnected() { return instance().padConnected_; }
bool Input::gamepadConnectedThisFrame() { return instance().padConnectedEdge_; }
bool Input::gamepadDisconnectedThisFrame() { return instance().padDisconnectedEdge_; }

float Input::gamepadAxis(GamepadAxis axis) {
    const Input& in = instance();
    if (!in.padConnected_ || !valid(axis)) return 0.f;
    // A stick axis needs both raw values, since the dead zone is measured on the whole tilt: raw X
    // 0.15 alone reads 0, but with raw Y at 0.6 it gives a small X.
    const auto raw = [&](GamepadAxis a) { return in.padAxes_[size_t(a)]; };
    switch (axis) {
    case GamepadAxis::LeftX: return stick(raw(GamepadAxis::LeftX), raw(GamepadAxis::LeftY)).x;
    case GamepadAxis::LeftY: return stick(raw(GamepadAxis::LeftX), raw(GamepadAxis::LeftY)).y;
    case GamepadAxis::RightX: return stick(raw(GamepadAxis::RightX), raw(GamepadAxis::RightY)).x;
    case GamepadAxis::RightY: return stick(raw(GamepadAxis::RightX), raw(GamepadAxis::RightY)).y;
    // Triggers stand alone: raw 0.55 with a dead zone of 0.1 reads 0.5.
    default: return beyondDeadZone(raw(axis), kTriggerDeadZone);
    }
}

bool Input::getGamepadButton(GamepadButton b) { return valid(b) && instance().padDown_[size_t(b)]; }
bool Input::getGamepadButtonDown(GamepadButton b) { return valid(b) && instance().padPressed_[size_t(b)]; }
bool Input::getGamepadButtonUp(GamepadButton b) { return valid(b) && instance().padReleased_[size_t(b)]; }

bool Input::rumble(float lowFrequency, float highFrequency, uint32_t milliseconds) {
    auto* pad = static_cast<SDL_GameController*>(instance().gamepad_);
    // An injected pad has no SDL handle, so this is false for it even though gamepadConnected() is
    // true.
    if (!pad) return false;
    // Clamped first because converting a float outside the Uint16 range is undefined; 1 becomes
    // 65535.
    auto strength = [](float v) { return Uint16(std::clamp(v, 0.f, 1.f) * 65535.f); };
    return SDL_GameControllerRumble(pad, strength(lowFrequency), strength(highFrequency), milliseconds) == 0;
}

// Must run after the game has read the frame's input: a press and release that arrive between two
// calls are visible through the edges alone.
void Input::beginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    mousePressed_.fill(false);
    mouseReleased_.fill(false);
    padPressed_.fill(false);
    padReleased_.fill(false);
    padConnectedEdge_ = padDisconnectedEdge_ = false;
    events_.clear();
    // Ended touches stay listed for the frame in which they end, so the game can see their last
    // phase, and go here.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == PointerPhase::Up || t.phase == PointerPhase::Cancel; });
    for (auto& t : touches_) t.deltaPosition = Vector2(0.f);
}

// Clears held state directly instead of through key() or padButton(), so nothing is reported as
// released or disconnected. The mouse position is kept.
void Input::reset() {
    if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
    gamepad_ = nullptr;
    gamepadId_ = -1;
    padConnected_ = false;
    padAxes_.fill(0.f);
    padDown_.fill(false);
    down_.fill(false);
    mouse_.fill(false);
    active_.clear();
    touches_.clear();
    beginFrame();
    quit_ = false;
}

void Input::setKey(Key k, bool isDown) { key(k, isDown); }

void Input::key(Key k, bool isDown) {
    if (!valid(k) || down_[size_t(k)] == isDown) return; // auto-repeat is not a new press
    down_[size_t(k)] = isDown;
    (isDown ? pressed_ : released_)[size_t(k)] = true;
}

void Input::injectGamepadConnected(bool connected) { padConnected(connected); }

void Input::injectGamepadAxis(GamepadAxis axis, float raw) {
    // Without a pad the value is dropped rather than stored for a later one.
    if (!padConnected_ || !valid(axis)) return;
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    // NaN and infinity become 0, as clamp would let NaN through; triggers are held to 0..1 and
    // sticks to -1..1.
    padAxes_[size_t(axis)] = std::isfinite(raw) ? std::clamp(raw, trigger ? 0.f : -1.f, 1.f) : 0.f;
}

void Input::injectGamepadButton(GamepadButton button, bool down) {
    if (padConnected_) padButton(button, down);
}

void Input::padConnected(bool connected) {
    if (connected == padConnected_) return;
    // Buttons held on a departing pad are let go through padButton(), so the game gets a release
    // for each of them in the same frame as the disconnect.
    if (!connected)
        for (size_t b = 0; b < padDown_.size(); ++b) padButton(GamepadButton(b), false);
    // A new pad starts centred instead of inheriting the old one's tilt, so real readings have to
    // be stored after this call.
    padAxes_.fill(0.f);
    padConnected_ = connected;
    (connected ? padConnectedEdge_ : padDisconnectedEdge_) = true;
}

void Input::padButton(GamepadButton b, bool isDown) {
    // A repeated state sets no edge, and buttons outside the enum are ignored.
    if (!valid(b) || padDown_[size_t(b)] == isDown) return;
    padDown_[size_t(b)] = isDown;
    (isDown ? padPressed_ : padReleased_)[size_t(b)] = true;
}

// Nothing stays held while the game is in the background.
void Input::releaseHeld() {
    // Loops over a copy because a Cancel makes pointer() erase from active_. Ids from 0 up are
    // touches, negative ones mouse buttons.
    for (auto p : std::vector<Pointer>(active_)) pointer(p.id, PointerPhase::Cancel, p.position, p.id >= 0);
    for (auto& t : touches_) t.phase = PointerPhase::Cancel;
    // Held mouse buttons end as Cancel events and set no mouseReleased_ edge, unlike the keys and
    // pad buttons below. A button-up that arrives later finds the button already up and is
    // ignored.
    mouse_.fill(false);
    for (size_t k = 0; k < down_.size(); ++k)
        if (down_[k]) key(Key(k), false);
    for (size_t b = 0; b < padDown_.size(); ++b) padButton(GamepadButton(b), false);
}

void Input::readPadAxes() {
    auto* pad = static_cast<SDL_GameController*>(gamepad_);
    // The cast relies on GamepadAxis having SDL's axis order. With no SDL pad the loop does not
    // run and the stored axes stay as they are.
    for (size_t a = 0; pad && a < padAxes_.size(); ++a)
        padAxes_[a] = axisFromSdl(SDL_GameControllerGetAxis(pad, SDL_GameControllerAxis(a)));
}

void Input::injectPointer(PointerEvent e) { pointer(e.id, e.phase, e.position, e.touch); }

// Keeps at most one entry in active_ for an id and queues the matching event. A Down adds the
// entry, or moves it if the id is already pressed; Up and Cancel remove it.
void Input::pointer(int id, PointerPhase phase, Vector2 position, bool touch) {
    auto it = std::find_if(active_.begin(), active_.end(), [id](const Pointer& p) { return p.id == id; });
    PointerEvent e{id, phase, position, Vector2(0.f), touch};
    if (phase == PointerPhase::Down) {
        if (it == active_.end()) active_.push_back({id, position, 0});
        else it->position = position;
    } else {
        if (it == active_.end()) return; // a move or release without a press
        // Taken before the stored position is overwritten: from (100, 50) to (110, 50) the delta
        // is (10, 0).
        e.delta = position - it->position;
        it->position = position;
        if (phase != PointerPhase::Move) active_.erase(it);
    }
    events_.push_back(e);
}

void Input::mouseButton(int button, bool isDown, Vector2 position) {
    // The sign is tested first, so the -1 from mouseIndex() never reaches the array.
    if (button < 0 || mouse_[size_t(button)] == isDown) return;
    mouse_[size_t(button)] = isDown;
    (isDown ? mousePressed_ : mouseReleased_)[size_t(button)] = true;
    // Button 0, 1 or 2 becomes pointer id -1, -2 or -3, clear of the finger numbers.
    pointer(-1 - button, isDown ? PointerPhase::Down : PointerPhase::Up, position, false);
}

// Translates SDL's finger id into a small number that lasts while the finger is down, queues the
// pointer event, then updates the Touch list.
void Input::finger(long long sdlFinger, PointerPhase phase, Vector2 position) {
    // Mouse entries carry sdlFinger 0, so the id test keeps them from matching a finger that SDL
    // also numbers 0.
    auto it = std::find_if(active_.begin(), active_.end(),
                           [&](const Pointer& p) { return p.id >= 0 && p.sdlFinger == sdlFinger; });
    int id;
    if (it != active_.end()) {
        id = it->id;
    } else {
        // With fingers 0 and 2 down, a new one gets 1. A move or lift of an unknown finger is
        // dropped.
        if (phase != PointerPhase::Down) return;
        // Finger numbers are the lowest free ones, as on phones.
        for (id = 0; std::any_of(active_.begin(), active_.end(), [&](const Pointer& p) { return p.id == id; }); ++id) {}
    }
    pointer(id, phase, position, true);
    // pointer() stores 0 for the SDL id; without the real one, this finger's later events would
    // not find their entry.
    if (phase == PointerPhase::Down)
        for (auto& p : active_)
            if (p.id == id) p.sdlFinger = sdlFinger;
    auto t = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    if (t == touches_.end() || t->phase == PointerPhase::Up) t = touches_.insert(touches_.end(), Touch{id, position, {}, phase});
    // Adds up over the frame: moves of 10 and then 5 pixels give 15. It has to come before the
    // position is replaced.
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = phase;
}

void Input::process(const SDL_Event& ev, int drawableWidth, int drawableHeight, float pixelScale) {
    auto mousePixels = [&](int x, int y) {
        // SDL counts y down from the top in window points. With a height of 1200 and a scale of 2,
        // y = 100 becomes 1000 pixels from the bottom.
        return Vector2(float(x) * pixelScale, float(drawableHeight) - float(y) * pixelScale);
    };
    switch (ev.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(keyFromSdl(ev.key.keysym.sym), ev.type == SDL_KEYDOWN); break;
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break; // touches arrive as finger events
        mousePosition_ = mousePixels(ev.motion.x, ev.motion.y);
        // Pointer moves are queued for held buttons, so plain hovering changes mousePosition_ and
        // nothing else.
        for (int b = 0; b < 3; ++b)
            if (mouse_[size_t(b)]) pointer(-1 - b, PointerPhase::Move, mousePosition_, false);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        mousePosition_ = mousePixels(ev.button.x, ev.button.y);
        mouseButton(mouseIndex(ev.button.button), ev.type == SDL_MOUSEBUTTONDOWN, mousePosition_);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives fingers as fractions of the window, so they scale by the drawable size rather
        // than pixelScale; y 0.25 at a height of 1000 becomes 750.
        const Vector2 p(ev.tfinger.x * float(drawableWidth), (1.f - ev.tfinger.y) * float(drawableHeight));
        const PointerPhase phase = ev.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                   : ev.type == SDL_FINGERUP ? PointerPhase::Up
                                                             : PointerPhase::Move;
        finger(static_cast<long long>(ev.tfinger.fingerId), phase, p);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // One pad is used at a time; others plugged in meanwhile are left unopened until
        // closeGamepad() looks for a replacement.
        if (!gamepad_) openGamepads();
        break;
    case SDL_CONTROLLERDEVICEREMOVED: closeGamepad(ev.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION:
        // Events of other controllers are filtered out by instance id, and the axis number is
        // checked before it is used as an index.
        if (gamepad_ && ev.caxis.which == gamepadId_ && ev.caxis.axis < padAxes_.size())
            padAxes_[ev.caxis.axis] = axisFromSdl(ev.caxis.value);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // The cast needs GamepadButton in SDL's order; padButton() rejects numbers past its end.
        if (gamepad_ && ev.cbutton.which == gamepadId_)
            padButton(GamepadButton(ev.cbutton.button), ev.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseHeld();
        // Pads report nothing to a window in the background: read where the sticks stand.
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) readPadAxes();
        break;
    default: break;
    }
}

// Takes the first controller that opens and skips joysticks SDL has no controller mapping for.
// With none, the state stays unchanged.
void Input::openGamepads() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
            gamepad_ = pad;
            // The loop index is a device position that can shift as pads come and go; later events
            // carry the instance id, so that is what is kept.
            gamepadId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // Has to precede readPadAxes(), because padConnected() zeroes the axes.
            padConnected(true);
            readPadAxes();
            Log::info(std::string("Gamepad connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
            return;
        }
    }
}

void Input::closeGamepad(int instanceId) {
    if (!gamepad_ || instanceId != gamepadId_) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
    gamepad_ = nullptr;
    gamepadId_ = -1;
    // Has to precede openGamepads(): while padConnected_ is still true, connecting the next pad
    // would be taken for a repeat and set no edge. When a second pad takes over, both edges are
    // set in the same frame.
    padConnected(false);
    openGamepads(); // another pad may still be there
}

} // namespace vr
