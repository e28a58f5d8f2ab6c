/*
 * Synthesises short sounds by mixing sample values into a caller's buffer, so calls on one buffer
 * layer up. Start times in seconds become sample indices; bell and thump ring on to the buffer's
 * end, while the others stop after their length. Oscillator, noise and filter state lives inside
 * each call, and soften and finish rework the whole buffer afterwards.
 */
#include "Voices.h"

#include <algorithm>

namespace soundgen {

void bell(Buffer& b, double start, double hz, double tau, float gain) {
    static constexpr double ratios[] = {1.0, 2.0, 3.01, 4.2};
    static constexpr float weights[] = {1.f, 0.45f, 0.22f, 0.1f};
    const size_t from = size_t(start * b.rate);
    for (size_t i = from; i < b.size(); ++i) {
        const double t = b.seconds(i - from);
        float v = 0;
        // Higher partials get shorter time constants: with tau 1.2 the four use 1.2, 0.6, 0.4 and
        // 0.3, so the tone mellows as it rings.
        for (int p = 0; p < 4; ++p) v += weights[p] * sine(hz * ratios[p] * t) * pluck(t, 0.002, tau / (1 + p));
        b.add(i, gain * v);
    }
}

void whoosh(Buffer& b, double start, double length, double c0, double c1, float q, float gain, uint32_t seed) {
    Noise noise(seed);
    Filter f;
    const size_t from = size_t(start * b.rate), n = size_t(length * b.rate);
    for (size_t i = 0; i < n; ++i) {
        const double x = double(i) / n;
        // Moves by equal ratios, so 200 to 800 passes 400 halfway; c0 must not be zero.
        const double cutoff = c0 * std::pow(c1 / c0, x);
        const float swell = float(std::sin(kPi * x));
        b.add(from + i, gain * swell * swell * f.bandpass(noise.next(), float(cutoff), q, b.rate));
    }
}

void thump(Buffer& b, double start, double f0, double f1, double tau, float gain, uint32_t seed) {
    Phasor ph;
    Noise noise(seed);
    Filter f;
    const size_t from = size_t(start * b.rate);
    for (size_t i = from; i < b.size(); ++i) {
        const double t = b.seconds(i - from);
        // The pitch starts at f0 and nears f1; after 0.04 s about 37% of the gap remains.
        const double hz = f1 + (f0 - f1) * std::exp(-t / 0.04);
        const float body = sine(ph.advance(hz, b.rate)) + 0.3f * f.lowpass(noise.next(), 400, 0.7f, b.rate);
        b.add(i, gain * body * pluck(t, 0.003, tau));
    }
}

void brass(Buffer& b, double start, double length, double hz, float gain) {
    Phasor ph;
    Filter f;
    const size_t from = size_t(start * b.rate), n = size_t(length * b.rate);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / b.rate;
        const double vib = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.2);
        // Ramps up over 20 ms and down to zero over the last 80 ms.
        const float env = float(std::min(1.0, t / 0.02) * std::min(1.0, (length - t) / 0.08));
        const float cutoff = float(hz * (2 + 4 * std::exp(-t / 0.15)));
        b.add(from + i, gain * env * f.lowpass(saw(ph.advance(hz * vib, b.rate)), cutoff, 0.9f, b.rate));
    }
}

void blip(Buffer& b, double start, double length, double f0, double rise, double tau, float gain) {
    Phasor ph;
    const size_t from = size_t(start * b.rate);
    for (size_t i = 0; i < size_t(length * b.rate); ++i) {
        const double t = double(i) / b.rate;
        // With f0 400 and rise 2, the pitch reaches 800 Hz after 0.5 s.
        b.add(from + i, gain * sine(ph.advance(f0 * (1 + rise * t), b.rate)) * pluck(t, 0.002, tau));
    }
}

void soften(Buffer& b, float cutoff) {
    Filter f;
    for (float& s : b.samples) s = f.lowpass(s, cutoff, 0.7f, b.rate);
}

Buffer finish(Buffer b, float peak) {
    // Fading comes first so the peak is set on the faded samples.
    b.fadeEdges(0.003);
    b.normalize(peak);
    return b;
}

} // namespace soundgen
