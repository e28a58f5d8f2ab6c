#include <cmath>

#include "Sounds.h"

namespace soundgen {
namespace {

constexpr int kRate = 22050; // music is soft and long: half rate keeps the files small

enum class Instrument { Piano, Bass, Pluck, Saw, Lead, Kick, Snare, Hat, Rim };

// Renders one note into a loop buffer. Everything wraps around the loop's end, so a tail
// that rings past the last bar lands on the first one and the loop point is seamless.
void note(Buffer& b, double start, double length, int midi, float gain, Instrument inst, uint32_t seed = 1) {
    const double hz = noteHz(midi);
    const double tail = inst == Instrument::Piano ? 1.2 : 0.3;
    const size_t from = size_t(start * b.rate), n = size_t((length + tail) * b.rate);
    Phasor ph;
    Filter f;
    Noise noise(seed);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / b.rate;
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
        case Instrument::Saw:
            v = f.lowpass(saw(ph.advance(hz, b.rate)), float(hz * (1.5 + 5 * std::exp(-t / 0.06))), 1.2f, b.rate) *
                pluck(t, 0.003, 0.15) * gate;
            break;
        case Instrument::Lead:
            v = f.lowpass(square(ph.advance(hz, b.rate), 0.3), float(hz * 4), 0.8f, b.rate) * pluck(t, 0.004, 0.2) *
                gate;
            break;
        case Instrument::Kick:
            if (t > 0.35) break;
            v = sine(ph.advance(45 + 110 * std::exp(-t / 0.03), b.rate)) * pluck(t, 0.002, 0.12);
            break;
        case Instrument::Snare:
            if (t > 0.3) break;
            v = (0.7f * f.bandpass(noise.next(), 1900, 0.9f, b.rate) + 0.4f * sine(ph.advance(190, b.rate))) *
                pluck(t, 0.001, 0.06);
            break;
        case Instrument::Hat:
            if (t > 0.1) break;
            v = f.highpass(noise.next(), 7000, 0.8f, b.rate) * pluck(t, 0.001, 0.015);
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

// The loops are a bed under the effects, whose one-shots play around -16 dB RMS: both loops
// sit at the same loudness, clearly below them, however busy their arrangement.
constexpr double kLoopRms = 0.056; // -25 dB

void level(Buffer& b) {
    double sum = 0;
    for (float s : b.samples) sum += double(s) * s;
    const float gain = float(kLoopRms / std::sqrt(sum / double(b.size())));
    for (float& s : b.samples) s *= gain;
}

struct Chord {
    int root; // bass note
    int tones[3];
};

// Home: a relaxed 100 BPM loop, four bars of C - Am - F - G, soft piano, a pentatonic tune.
Buffer home() {
    constexpr double beat = 60.0 / 100;
    constexpr int bars = 4;
    Buffer b(kRate, bars * 4 * beat);
    const Chord chords[bars] = {{36, {60, 64, 67}}, {33, {57, 60, 64}}, {29, {57, 60, 65}}, {31, {55, 59, 62}}};
    // Melody in eighths per bar: note or 0 for a rest.
    const int tune[bars][8] = {{76, 0, 79, 0, 81, 79, 76, 0},
                               {72, 0, 76, 0, 74, 0, 72, 0},
                               {69, 0, 72, 74, 76, 0, 74, 72},
                               {74, 0, 79, 0, 76, 0, 74, 0}};
    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        for (int hit : {0, 2})
            for (int tone : chords[bar].tones) note(b, t0 + hit * beat, 1.5 * beat, tone, 0.11f, Instrument::Piano);
        note(b, t0, 1.8 * beat, chords[bar].root, 0.32f, Instrument::Bass);
        note(b, t0 + 2 * beat, 1.8 * beat, chords[bar].root + 7, 0.26f, Instrument::Bass);
        for (int k : {0, 2}) note(b, t0 + k * beat, 0.2, 0, 0.42f, Instrument::Kick);
        for (int k : {1, 3}) note(b, t0 + k * beat, 0.05, 0, 0.12f, Instrument::Rim, 7 + k);
        for (int e = 0; e < 8; ++e)
            note(b, t0 + (e + 0.5) * beat / 2, 0.05, 0, e % 2 ? 0.05f : 0.035f, Instrument::Hat, 100 + bar * 8 + e);
        for (int e = 0; e < 8; ++e)
            if (tune[bar][e]) note(b, t0 + e * beat / 2, beat / 2, tune[bar][e], 0.16f, Instrument::Pluck);
    }
    level(b);
    return b;
}

// Battle: an upbeat 128 BPM loop, eight bars of Am - F - C - G, driving bass and drums;
// the second half adds an arpeggiated lead.
Buffer battle() {
    constexpr double beat = 60.0 / 128;
    constexpr int bars = 8;
    Buffer b(kRate, bars * 4 * beat);
    const Chord chords[4] = {{45, {69, 72, 76}}, {41, {69, 72, 77}}, {48, {67, 72, 76}}, {43, {67, 71, 74}}};
    const int hook[8] = {76, 0, 74, 76, 0, 72, 74, 0};
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[bar % 4];
        const double t0 = bar * 4 * beat;
        for (int k = 0; k < 4; ++k) note(b, t0 + k * beat, 0.2, 0, 0.55f, Instrument::Kick);
        for (int k : {1, 3}) note(b, t0 + k * beat, 0.2, 0, 0.3f, Instrument::Snare, 200 + bar * 4 + k);
        for (int s = 0; s < 16; ++s)
            note(b, t0 + s * beat / 4, 0.03, 0, s % 4 == 2 ? 0.07f : 0.035f, Instrument::Hat, 300 + bar * 16 + s);
        for (int e = 0; e < 8; ++e) note(b, t0 + e * beat / 2, beat / 2 * 0.8, c.root + (e % 2 ? 12 : 0), 0.24f, Instrument::Saw);
        for (int k = 0; k < 4; ++k)
            for (int tone : c.tones) note(b, t0 + (k + 0.5) * beat, beat * 0.25, tone - 12, 0.05f, Instrument::Saw);
        if (bar < 4) {
            for (int e = 0; e < 8; ++e)
                if (hook[e] && bar % 2 == 0) note(b, t0 + e * beat / 2, beat / 2 * 0.9, hook[e], 0.08f, Instrument::Lead);
        } else {
            for (int s = 0; s < 16; ++s)
                note(b, t0 + s * beat / 4, beat / 4 * 0.8, c.tones[s % 3] + (s / 8) * 12, 0.06f, Instrument::Lead);
        }
    }
    level(b);
    return b;
}

} // namespace

const std::vector<Recipe>& musicRecipes() {
    static const std::vector<Recipe> table = {
        {"Music/pw_home_01", home},
        {"Music/pw_battle_01", battle},
    };
    return table;
}

} // namespace soundgen
