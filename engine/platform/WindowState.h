#pragma once
#include <optional>

#include "engine/platform/Window.h"

namespace vr {

class PrefStore;

// What the desktop game keeps between runs about its window: where it was, its size, whether
// it was fullscreen, and the overall volume. Values that make no sense (a size below one point,
// a volume that is not a number) read as the defaults.
struct WindowState {
    std::optional<WindowPoint> position;
    int width = 0; // 0: the window's default size
    int height = 0;
    bool fullscreen = false;
    float volume = 1.f; // 0..1

    static constexpr const char* kXKey = "WindowX";
    static constexpr const char* kYKey = "WindowY";
    static constexpr const char* kWidthKey = "WindowWidth";
    static constexpr const char* kHeightKey = "WindowHeight";
    static constexpr const char* kFullscreenKey = "WindowFullscreen";
    static constexpr const char* kVolumeKey = "MasterVolume";

    static WindowState load(const PrefStore& prefs);
    void save(PrefStore& prefs) const;
    // The window as it is now, with MasterVolume.
    static WindowState of(const Window& window);
    // Size, position and fullscreen into a config (a size of 0 keeps the config's own).
    void applyTo(WindowConfig& config) const;

    bool operator==(const WindowState&) const = default;
};

} // namespace vr
