#pragma once

namespace vr {

// Screen sleep: the game keeps the screen awake while a level plays and lets it dim and sleep
// on menus. Awake by default. Main thread only.
class Screen {
public:
    static bool keepAwake();
    // Takes effect at once while a window is open, else when the next one opens; headless
    // runs only remember it.
    static void setKeepAwake(bool awake);
    // Hands the switch to the display (the app calls it when its window opens).
    static void apply();

private:
    static bool& state();
};

} // namespace vr
