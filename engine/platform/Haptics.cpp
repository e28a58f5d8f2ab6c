#include "engine/platform/Haptics.h"

#include <SDL.h>

namespace vr {
namespace {
struct Pattern {
    float low, high;
    uint32_t milliseconds;
};

Pattern patternOf(HapticType type) {
    switch (type) {
    case HapticType::HeavyImpact: return {1.f, 0.6f, 70};
    case HapticType::MediumImpact: return {0.5f, 0.4f, 40};
    case HapticType::Success: return {0.3f, 0.9f, 120};
    }
    return {0.f, 0.f, 0};
}
} // namespace

// The first attached game controller, opened on demand and re-opened after a disconnect.
struct Haptics::Controller {
    SDL_GameController* pad = nullptr;
    ~Controller() {
        // After SDL_Quit the pad is gone already.
        if (pad && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(pad);
    }
};

Haptics& Haptics::instance() {
    static Haptics haptics;
    return haptics;
}

Haptics::~Haptics() = default;

void Haptics::play(HapticType type) {
    Haptics& h = instance();
    if (!h.enabled_) return;
    ++h.played_;
    const Pattern p = patternOf(type);
    if (h.rumble_) h.rumble_(p.low, p.high, p.milliseconds);
    else h.controllerRumble(p.low, p.high, p.milliseconds);
}

bool Haptics::controllerRumble(float low, float high, uint32_t milliseconds) {
    // Only when the app runs SDL's controller support; headless runs never touch SDL here.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
    if (controller_ && !SDL_GameControllerGetAttached(controller_->pad)) controller_.reset();
    for (int i = 0; !controller_ && i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
                controller_ = std::make_unique<Controller>();
                controller_->pad = pad;
            }
    if (!controller_) return false;
    return SDL_GameControllerRumble(controller_->pad, uint16_t(low * 0xFFFF), uint16_t(high * 0xFFFF), milliseconds) == 0;
}

} // namespace vr
