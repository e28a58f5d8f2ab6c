#include "engine/platform/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace vr {
namespace {

Key keyFromSdl(SDL_Keycode k) {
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
    default: return -1;
    }
}

bool valid(Key k) { return k != Key::Unknown && k < Key::Count; }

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
    return index >= 0 && index < int(t.size()) ? t[size_t(index)] : Touch{};
}

const std::vector<PointerEvent>& Input::pointerEvents() { return instance().events_; }

bool Input::gamepadConnected() { return instance().gamepad_ != nullptr; }

bool Input::rumble(float lowFrequency, float highFrequency, uint32_t milliseconds) {
    auto* pad = static_cast<SDL_GameController*>(instance().gamepad_);
    if (!pad) return false;
    auto strength = [](float v) { return Uint16(std::clamp(v, 0.f, 1.f) * 65535.f); };
    return SDL_GameControllerRumble(pad, strength(lowFrequency), strength(highFrequency), milliseconds) == 0;
}

void Input::beginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    mousePressed_.fill(false);
    mouseReleased_.fill(false);
    events_.clear();
    std::erase_if(touches_, [](const Touch& t) { return t.phase == PointerPhase::Up || t.phase == PointerPhase::Cancel; });
    for (auto& t : touches_) t.deltaPosition = Vector2(0.f);
}

void Input::reset() {
    if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
    gamepad_ = nullptr;
    gamepadId_ = -1;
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

void Input::injectPointer(PointerEvent e) { pointer(e.id, e.phase, e.position, e.touch); }

void Input::pointer(int id, PointerPhase phase, Vector2 position, bool touch) {
    auto it = std::find_if(active_.begin(), active_.end(), [id](const Pointer& p) { return p.id == id; });
    PointerEvent e{id, phase, position, Vector2(0.f), touch};
    if (phase == PointerPhase::Down) {
        if (it == active_.end()) active_.push_back({id, position, 0});
        else it->position = position;
    } else {
        if (it == active_.end()) return; // a move or release without a press
        e.delta = position - it->position;
        it->position = position;
        if (phase != PointerPhase::Move) active_.erase(it);
    }
    events_.push_back(e);
}

void Input::mouseButton(int button, bool isDown, Vector2 position) {
    if (button < 0 || mouse_[size_t(button)] == isDown) return;
    mouse_[size_t(button)] = isDown;
    (isDown ? mousePressed_ : mouseReleased_)[size_t(button)] = true;
    pointer(-1 - button, isDown ? PointerPhase::Down : PointerPhase::Up, position, false);
}

void Input::finger(long long sdlFinger, PointerPhase phase, Vector2 position) {
    auto it = std::find_if(active_.begin(), active_.end(),
                           [&](const Pointer& p) { return p.id >= 0 && p.sdlFinger == sdlFinger; });
    int id;
    if (it != active_.end()) {
        id = it->id;
    } else {
        if (phase != PointerPhase::Down) return;
        // Finger numbers are the lowest free ones, as on phones.
        for (id = 0; std::any_of(active_.begin(), active_.end(), [&](const Pointer& p) { return p.id == id; }); ++id) {}
    }
    pointer(id, phase, position, true);
    if (phase == PointerPhase::Down)
        for (auto& p : active_)
            if (p.id == id) p.sdlFinger = sdlFinger;
    auto t = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    if (t == touches_.end() || t->phase == PointerPhase::Up) t = touches_.insert(touches_.end(), Touch{id, position, {}, phase});
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = phase;
}

void Input::process(const SDL_Event& ev, int drawableWidth, int drawableHeight, float pixelScale) {
    auto mousePixels = [&](int x, int y) {
        return Vector2(float(x) * pixelScale, float(drawableHeight) - float(y) * pixelScale);
    };
    switch (ev.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(keyFromSdl(ev.key.keysym.sym), ev.type == SDL_KEYDOWN); break;
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break; // touches arrive as finger events
        mousePosition_ = mousePixels(ev.motion.x, ev.motion.y);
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
        const Vector2 p(ev.tfinger.x * float(drawableWidth), (1.f - ev.tfinger.y) * float(drawableHeight));
        const PointerPhase phase = ev.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                   : ev.type == SDL_FINGERUP ? PointerPhase::Up
                                                             : PointerPhase::Move;
        finger(static_cast<long long>(ev.tfinger.fingerId), phase, p);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (!gamepad_) openGamepads();
        break;
    case SDL_CONTROLLERDEVICEREMOVED: closeGamepad(ev.cdevice.which); break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Nothing stays held while the game is in the background.
            for (auto p : std::vector<Pointer>(active_)) pointer(p.id, PointerPhase::Cancel, p.position, p.id >= 0);
            for (auto& t : touches_) t.phase = PointerPhase::Cancel;
            mouse_.fill(false);
            for (size_t k = 0; k < down_.size(); ++k)
                if (down_[k]) key(Key(k), false);
        }
        break;
    default: break;
    }
}

void Input::openGamepads() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
            gamepad_ = pad;
            gamepadId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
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
    openGamepads(); // another pad may still be there
}

} // namespace vr
