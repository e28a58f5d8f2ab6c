#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "Synth.h"

// The instruments and helpers both music loops are written with.
namespace soundgen {

constexpr int kMusicRate = 22050; // music is soft and long: half rate keeps the files small

enum class Instrument { Piano, Bass, Pluck, Mallet, Saw, Lead, Riser, Kick, Snare, Hat, Rim };

// Renders one note into a loop buffer. Everything wraps around the loop's end, so a tail
// that rings past the last bar lands on the first one and the loop point is seamless.
void note(Buffer& b, double start, double length, int midi, float gain, Instrument inst, uint32_t seed = 1);

// A tune on a grid of `step` seconds: each entry a MIDI note, a rest, or a hold that lets
// the note before it ring on for one more step.
constexpr int kRest = 0, kHold = -1;
using Line = std::array<int, 8>; // a bar of eighths
void phrase(Buffer& b, double start, double step, std::span<const int> line, float gain, Instrument inst);

struct Chord {
    int root; // bass note
    int tones[3];
};

// Sets the loop to the one loudness every music loop shares.
void level(Buffer& b);

} // namespace soundgen
