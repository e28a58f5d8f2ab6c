#include "engine/platform/AppLifecycle.h"

#include <SDL.h>

#include <optional>

#include "engine/core/Engine.h"

namespace vr {
namespace {

// True: out of sight; false: back; nothing: not a lifecycle event. The game pauses at the first
// sign of leaving and resumes once it is fully back; the engine ignores repeats.
std::optional<bool> pausedBy(const SDL_Event& e) {
    switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: return true;
    case SDL_APP_DIDENTERFOREGROUND: return false;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return false;
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

// True: the window has the focus again; false: it lost it; nothing: not a focus event.
std::optional<bool> focusedBy(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return std::nullopt;
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return true;
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return false;
    return std::nullopt;
}

} // namespace

bool AppLifecycle::deliver(const SDL_Event& event, Engine& engine) {
    if (const std::optional<bool> paused = pausedBy(event)) {
        engine.setApplicationPaused(*paused);
        return true;
    }
    if (const std::optional<bool> focused = focusedBy(event)) {
        engine.setApplicationFocused(*focused);
        return true;
    }
    return false;
}

} // namespace vr
