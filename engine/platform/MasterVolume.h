#pragma once

namespace vr {

// The player's overall loudness, 0..1, over every sound and the music (the desktop keeps it
// between runs with the window's state). Main thread only.
class MasterVolume {
public:
    static float get() { return value_; }
    // Held to 0..1; a value that is not a number is ignored.
    static void set(float volume);

private:
    static inline float value_ = 1.f;
};

} // namespace vr
