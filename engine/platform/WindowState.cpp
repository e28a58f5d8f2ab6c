/*
 * Carries the window's place, size, fullscreen flag and the volume between runs. load() and
 * applyTo() bring stored values into a config; of() and save() take a live window's state back to
 * the store. A size of 0 means none is known: applyTo() and save() then leave the existing size
 * alone.
 */
#include "engine/platform/WindowState.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/MasterVolume.h"
#include "engine/platform/PrefStore.h"

namespace vr {
namespace {
// Bigger than any display we know of: a stored size beyond it is damage, not a choice.
constexpr int kMaxSide = 16384;

int side(const PrefStore& prefs, const char* key) {
    const int v = prefs.getInt(key, 0);
    return v >= 1 && v <= kMaxSide ? v : 0;
}
} // namespace

WindowState WindowState::load(const PrefStore& prefs) {
    WindowState s;
    if (prefs.hasKey(kXKey) && prefs.hasKey(kYKey)) s.position = WindowPoint{prefs.getInt(kXKey), prefs.getInt(kYKey)};
    s.width = side(prefs, kWidthKey);
    s.height = side(prefs, kHeightKey);
    // One bad side discards both, as a lone width would distort the window's shape.
    if (s.width == 0 || s.height == 0) s.width = s.height = 0;
    s.fullscreen = prefs.getInt(kFullscreenKey, 0) != 0;
    const float volume = prefs.getFloat(kVolumeKey, 1.f);
    // std::clamp would pass a NaN through, so it is replaced first.
    s.volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
    return s;
}

void WindowState::save(PrefStore& prefs) const {
    if (position) {
        prefs.setInt(kXKey, position->x);
        prefs.setInt(kYKey, position->y);
    }
    if (width > 0 && height > 0) {
        prefs.setInt(kWidthKey, width);
        prefs.setInt(kHeightKey, height);
    }
    prefs.setInt(kFullscreenKey, fullscreen ? 1 : 0);
    prefs.setFloat(kVolumeKey, volume);
}

WindowState WindowState::of(const Window& window) {
    // Gives the windowed place even during fullscreen.
    const WindowRect r = window.windowedRect();
    WindowState s;
    s.position = WindowPoint{r.x, r.y};
    s.width = r.width;
    s.height = r.height;
    s.fullscreen = window.fullscreen();
    s.volume = MasterVolume::get();
    return s;
}

void WindowState::applyTo(WindowConfig& config) const {
    if (width > 0 && height > 0) {
        config.width = width;
        config.height = height;
    }
    config.position = position;
    config.fullscreen = fullscreen;
}

} // namespace vr
