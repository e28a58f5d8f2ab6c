/*
 * Turns notes and tunes into samples mixed into a loop buffer. A phrase becomes one note call for
 * each sounding entry, and each note adds its samples on top of what is there, so parts may
 * overlap and be written in any order. Levelling scales the finished sum, so it has to come after
 * the last note.
 */
#include "MusicVoice.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

void note(Buffer& b, double start, double length, int midi, float gain, Instrument inst, uint32_t seed) {
    const double hz = noteHz(midi);
    // Piano and mallet ignore the gate and ring on by their own slow decay, so they need more room
    // past the note's length.
    const double tail = inst == Instrument::Piano || inst == Instrument::Mallet ? 1.2 : 0.3;
    const size_t from = size_t(start * b.rate), n = size_t((length + tail) * b.rate);
    Phasor ph;
    Filter f;
    Noise noise(seed);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / b.rate;
        // Bass, saw and lead are released through this gate: 0.3 s after the length it is down to
        // exp(-6), about 0.25%, so the end of the tail is not heard as a cut.
        const float gate = t < length ? 1.f : float(std::exp(-(t - length) / 0.05));
        float v = 0;
        switch (inst) {
        case Instrument::Piano: {
            const double p = ph.advance(hz, b.rate);
            v = (sine(p) + 0.25f * sine(2 * p) + 0.08f * sine(3 * p)) * pluck(t, 0.006, 0.7);
            break;
        }
        case Instrument::Bass: {
            const double p = ph.advance(hz, b.rate);
            v = (0.8f * sine(p) + 0.3f * triangle(p)) * pluck(t, 0.005, 0.35) * gate;
            break;
        }
        case Instrument::Pluck: {
            const double p = ph.advance(hz, b.rate);
            v = (sine(p) + 0.2f * sine(4 * p) * float(std::exp(-t / 0.03))) * pluck(t, 0.002, 0.25);
            break;
        }
        case Instrument::Mallet: {
            // A glockenspiel-like strike: the bright partials die long before the fundamental.
            const double p = ph.advance(hz, b.rate);
            v = (sine(p) + 0.35f * sine(3 * p) * float(std::exp(-t / 0.08)) +
                 0.15f * sine(5 * p) * float(std::exp(-t / 0.03))) *
                pluck(t, 0.002, 0.45);
            break;
        }
        case Instrument::Saw:
            v = f.lowpass(saw(ph.advance(hz, b.rate)), float(hz * (1.5 + 5 * std::exp(-t / 0.06))), 1.2f, b.rate) *
                pluck(t, 0.003, 0.15) * gate;
            break;
        case Instrument::Lead:
            v = f.lowpass(square(ph.advance(hz, b.rate), 0.3), float(hz * 4), 0.8f, b.rate) * pluck(t, 0.004, 0.2) *
                gate;
            break;
        case Instrument::Riser: {
            // Noise whose band climbs four octaves from the note and swells over its length.
            if (t >= length) break;
            const double x = t / length;
            // Halfway through, the band sits at 4 times the note's frequency with a quarter of the
            // gain; the last factor closes the swell over its final 10 ms.
            v = f.bandpass(noise.next(), float(hz * std::pow(16.0, x)), 1.5f, b.rate) * float(x * x) *
                float(std::min(1.0, (length - t) / 0.01));
            break;
        }
        case Instrument::Kick:
            // The break leaves the switch, not the loop, so v stays 0 and silence is added from
            // here on.
            if (t > 0.35) break;
            v = sine(ph.advance(45 + 110 * std::exp(-t / 0.03), b.rate)) * pluck(t, 0.002, 0.12);
            break;
        case Instrument::Snare:
            if (t > 0.3) break;
            v = (0.7f * f.bandpass(noise.next(), 1900, 0.9f, b.rate) + 0.4f * sine(ph.advance(190, b.rate))) *
                pluck(t, 0.001, 0.06);
            break;
        case Instrument::Hat: // closed for a short note, opening up for a longer one
            // A length of 0.05 decays with a 0.015 s constant and stops at 0.1 s; a length of 0.2
            // gives 0.05 s and 0.4 s.
            if (t > std::max(0.1, 2 * length)) break;
            v = f.highpass(noise.next(), 7000, 0.8f, b.rate) * pluck(t, 0.001, std::max(0.015, length / 4));
            break;
        case Instrument::Rim:
            if (t > 0.08) break;
            v = (sine(ph.advance(1700, b.rate)) + 0.5f * f.bandpass(noise.next(), 2500, 2, b.rate)) *
                pluck(t, 0.001, 0.008);
            break;
        }
        b.add(from + i, gain * v, true);
    }
}

void phrase(Buffer& b, double start, double step, std::span<const int> line, float gain, Instrument inst) {
    for (size_t i = 0; i < line.size(); ++i) {
        // Skips rests and holds alike, as both are zero or less. A hold after a note is already
        // counted in that note's length; one after a rest stays silent.
        if (line[i] <= kRest) continue;
        size_t steps = 1;
        while (i + steps < line.size() && line[i + steps] == kHold)
            ++steps;
        // Ending a tenth of a step early separates repeated notes: 81, hold, hold, 79 makes the
        // first note 2.9 steps long.
        note(b, start + double(i) * step, (double(steps) - 0.1) * step, line[i], gain, inst);
    }
}

// The loops are a bed under the effects, whose one-shots play around -16 dB RMS: both loops
// sit at the same loudness, clearly below them, however busy their arrangement.
constexpr double kLoopRms = 0.056; // -25 dB

void level(Buffer& b) {
    double sum = 0;
    for (float s : b.samples)
        sum += double(s) * s;
    // The buffer must already hold sound, since its RMS is the divisor; an RMS of 0.112 gives a
    // gain of 0.5.
    const float gain = float(kLoopRms / std::sqrt(sum / double(b.size())));
    for (float& s : b.samples)
        s *= gain;
}

} // namespace soundgen
