#pragma once

union SDL_Event;

namespace vr {

class Engine;

// Going into the background and coming back, as SDL reports them: the phone's app events, and on
// a desktop the window being minimised and restored; and the window losing or regaining the
// player's focus.
class AppLifecycle {
public:
    // Passes a pause, resume or focus event on to the engine (Engine::setApplicationPaused,
    // Engine::setApplicationFocused); false for every other event.
    static bool deliver(const SDL_Event& event, Engine& engine);
};

} // namespace vr
