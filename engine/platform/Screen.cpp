#include "engine/platform/Screen.h"

#include <SDL.h>

namespace vr {

bool& Screen::state() {
    static bool awake = true;
    return awake;
}

bool Screen::keepAwake() { return state(); }

void Screen::setKeepAwake(bool awake) {
    state() = awake;
    apply();
}

void Screen::apply() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Set both ways: SDL keeps the screen awake on its own from video start-up.
    if (state()) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

} // namespace vr
