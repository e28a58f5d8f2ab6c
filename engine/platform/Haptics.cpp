/*
 * Maps haptic types to motor strengths and a duration, then sends them to the replacement rumble
 * if one is set, else to the controller.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/Input.h"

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
    // Reached for a value outside the enum; zero strength for zero time.
    return {0.f, 0.f, 0};
}
} // namespace

Haptics& Haptics::instance() {
    static Haptics haptics;
    return haptics;
}

void Haptics::play(HapticType type) {
    Haptics& h = instance();
    if (!h.enabled_) return;
    // Counted before the motors are tried, so a pattern counts even with no controller.
    ++h.played_;
    const Pattern p = patternOf(type);
    if (h.rumble_) h.rumble_(p.low, p.high, p.milliseconds);
    else Input::rumble(p.low, p.high, p.milliseconds);
}

} // namespace vr
