#pragma once

union SDL_Event;

namespace vr {

class Engine;

// Going into the background and coming back, as SDL reports them: the phone's app events, and on
// a desktop the window being minimised and restored.
class AppLifecycle {
public:
    // Passes a pause or resume event on to the engine (Engine::setApplicationPaused); false
    // for every other event.
    static bool deliver(const SDL_Event& event, Engine& engine);
};

} // namespace vr
