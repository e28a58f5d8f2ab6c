#pragma once
#include <cstdint>
#include <functional>

namespace vr {

enum class HapticType { HeavyImpact, MediumImpact, Success };

// Phone-style haptic patterns; on a desktop, a rumble of the game controller Input has open
// (Input::rumble), or nothing without one. Off until the game's vibration setting switches it
// on, so every call site is gated by that setting. Main thread only.
class Haptics {
public:
    // The motors: low and high frequency strength 0..1 for a time; false when nothing rumbled.
    using Rumble = std::function<bool(float low, float high, uint32_t milliseconds)>;

    static Haptics& instance();

    static void play(HapticType type);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // Patterns given (not the ones dropped while disabled), for tests and reports.
    int playedCount() const { return played_; }
    // Replaces the controller rumble (tests); an empty function restores it.
    void setRumble(Rumble rumble) { rumble_ = std::move(rumble); }

private:
    Haptics() = default;

    Rumble rumble_;
    bool enabled_ = false;
    int played_ = 0;
};

} // namespace vr
