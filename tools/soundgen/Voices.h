#pragma once
#include <cmath>
#include <cstdint>

#include "Synth.h"

// The voices the effect recipes are built from, each added into a buffer from `start` seconds.
namespace soundgen {

constexpr int kEffectRate = 44100;

// A bell-like note: a few inharmonic partials decaying at different speeds.
void bell(Buffer& b, double start, double hz, double tau, float gain);

// A pitch sweep from f0 to f1 (exponential) with a given wave and envelope time constant.
template <class Wave>
void sweep(Buffer& b, double start, double length, double f0, double f1, double tau, float gain, Wave wave) {
    Phasor ph;
    const size_t from = size_t(start * b.rate), n = size_t(length * b.rate);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / b.rate;
        const double hz = f0 * std::pow(f1 / f0, t / length);
        b.add(from + i, gain * wave(ph.advance(hz, b.rate)) * pluck(t, 0.004, tau));
    }
}

// Filtered noise whose band moves from c0 to c1 over the sound, shaped by a swell.
void whoosh(Buffer& b, double start, double length, double c0, double c1, float q, float gain, uint32_t seed);

// A soft thump: a sine falling in pitch, with a little low noise for the body.
void thump(Buffer& b, double start, double f0, double f1, double tau, float gain, uint32_t seed);

// A brassy note: a filtered saw with a little vibrato.
void brass(Buffer& b, double start, double length, double hz, float gain);

// A bubble: a sine whose pitch climbs from f0 by `rise` times f0 per second, quickly gone.
void blip(Buffer& b, double start, double length, double f0, double rise, double tau, float gain);

// Softens a whole buffer (takes the edge off square and saw tones).
void soften(Buffer& b, float cutoff);

// Fades the ends and sets the peak: the last step of every one-shot.
Buffer finish(Buffer b, float peak);

} // namespace soundgen
