#include "Music.h"
#include "MusicVoice.h"

namespace soundgen {
namespace {

constexpr double kBeat = 60.0 / 128;
constexpr double kBar = 4 * kBeat;
constexpr int H = kHold;

const Chord Am{45, {69, 72, 76}}, F{41, {69, 72, 77}}, C{48, {67, 72, 76}}, G{43, {67, 71, 74}}, Dm{38, {69, 74, 77}},
    E{40, {68, 71, 76}};

// Drive: the A groove with an offbeat open hat. Break: kick and snare drop out. Build and
// Roll: the kick returns under a swelling snare roll, in eighths and then in sixteenths.
enum class Drums { Groove, Drive, Break, Build, Roll };
enum class Bassline { Octaves, Arpeggio, Held };
enum class Lead { None, Tune, Arpeggio };

struct Bar {
    const Chord& chord;
    Drums drums;
    Bassline bass;
    Lead lead;
    Line tune;
};

constexpr Line kHook = {76, 0, 74, 76, 0, 72, 74, 0};
constexpr Line kNone = {};

// A: Am - F - C - G twice, a hook then a running arpeggio. B: a syncopated tune over
// Dm - G - C - Am - Dm - G - E - E. Then a break on F and a build on G that lands on the top.
const Bar kSong[] = {
    {Am, Drums::Groove, Bassline::Octaves, Lead::Tune, kHook},
    {F, Drums::Groove, Bassline::Octaves, Lead::None, kNone},
    {C, Drums::Groove, Bassline::Octaves, Lead::Tune, kHook},
    {G, Drums::Groove, Bassline::Octaves, Lead::None, kNone},
    {Am, Drums::Groove, Bassline::Octaves, Lead::Arpeggio, kNone},
    {F, Drums::Groove, Bassline::Octaves, Lead::Arpeggio, kNone},
    {C, Drums::Groove, Bassline::Octaves, Lead::Arpeggio, kNone},
    {G, Drums::Groove, Bassline::Octaves, Lead::Arpeggio, kNone},
    {Dm, Drums::Drive, Bassline::Arpeggio, Lead::Tune, {74, H, H, 77, H, H, 76, 74}},
    {G, Drums::Drive, Bassline::Arpeggio, Lead::Tune, {71, H, H, 74, H, H, 79, H}},
    {C, Drums::Drive, Bassline::Arpeggio, Lead::Tune, {76, H, H, 79, H, H, 72, H}},
    {Am, Drums::Drive, Bassline::Arpeggio, Lead::Tune, {76, H, 74, H, 72, H, 69, H}},
    {Dm, Drums::Drive, Bassline::Arpeggio, Lead::Tune, {74, H, H, 77, H, H, 81, H}},
    {G, Drums::Drive, Bassline::Arpeggio, Lead::Tune, {79, H, H, 77, H, H, 74, H}},
    {E, Drums::Drive, Bassline::Arpeggio, Lead::Tune, {76, H, H, 80, H, H, 83, H}},
    {E, Drums::Drive, Bassline::Arpeggio, Lead::Tune, {80, H, H, H, 76, H, H, H}},
    {F, Drums::Break, Bassline::Held, Lead::Arpeggio, kNone},
    {F, Drums::Break, Bassline::Held, Lead::Arpeggio, kNone},
    {G, Drums::Build, Bassline::Octaves, Lead::Arpeggio, kNone},
    {G, Drums::Roll, Bassline::Octaves, Lead::Arpeggio, kNone},
};

void drums(Buffer& b, double t0, Drums style, uint32_t seed) {
    if (style != Drums::Break)
        for (int k = 0; k < 4; ++k)
            note(b, t0 + k * kBeat, 0.2, 0, 0.55f, Instrument::Kick);
    if (style == Drums::Groove || style == Drums::Drive)
        for (int k : {1, 3})
            note(b, t0 + k * kBeat, 0.2, 0, 0.3f, Instrument::Snare, seed + uint32_t(k));
    if (style == Drums::Build || style == Drums::Roll) {
        const bool roll = style == Drums::Roll;
        const int hits = roll ? 16 : 8;
        for (int h = 0; h < hits; ++h) {
            const float swell = (float(h) / float(hits) + (roll ? 1.f : 0.f)) / 2;
            note(b, t0 + h * kBar / hits, 0.1, 0, 0.1f + 0.2f * swell, Instrument::Snare, seed + 10 + uint32_t(h));
        }
    }
    const int hatStep = style == Drums::Break ? 2 : 1; // the break keeps only the eighths
    for (int s = 0; s < 16; s += hatStep)
        note(b, t0 + s * kBeat / 4, 0.03, 0, s % 4 == 2 ? 0.07f : 0.035f, Instrument::Hat, seed + 30 + uint32_t(s));
    if (style == Drums::Drive)
        for (int k = 0; k < 4; ++k)
            note(b, t0 + (k + 0.5) * kBeat, 0.15, 0, 0.05f, Instrument::Hat, seed + 50 + uint32_t(k));
}

void bass(Buffer& b, double t0, const Chord& c, Bassline style) {
    if (style == Bassline::Held) {
        note(b, t0, kBar * 0.95, c.root, 0.34f, Instrument::Bass);
        return;
    }
    constexpr int walk[8] = {0, 12, 7, 12, 0, 12, 7, 10};
    for (int e = 0; e < 8; ++e) {
        const int step = style == Bassline::Octaves ? (e % 2 ? 12 : 0) : walk[e];
        note(b, t0 + e * kBeat / 2, kBeat / 2 * 0.8, c.root + step, 0.24f, Instrument::Saw);
    }
}

void lead(Buffer& b, double t0, const Bar& bar) {
    if (bar.lead == Lead::Tune) {
        phrase(b, t0, kBeat / 2, bar.tune, 0.08f, Instrument::Lead);
        phrase(b, t0, kBeat / 2, bar.tune, 0.05f, Instrument::Pluck); // an edge on each note of the tune
    } else if (bar.lead == Lead::Arpeggio) {
        for (int s = 0; s < 16; ++s)
            note(b, t0 + s * kBeat / 4, kBeat / 4 * 0.8, bar.chord.tones[s % 3] + (s / 8) * 12, 0.06f,
                 Instrument::Lead);
    }
}

} // namespace

// An upbeat 128 BPM loop in A minor: twenty bars, A with a hook and an arpeggio, B with its own
// chords and tune over a busier groove, then a two-bar break and a two-bar build back to the top.
Buffer battleLoop() {
    constexpr int bars = int(std::size(kSong));
    Buffer b(kMusicRate, bars * kBar);
    for (int i = 0; i < bars; ++i) {
        const Bar& bar = kSong[i];
        const double t0 = i * kBar;
        drums(b, t0, bar.drums, 200 + uint32_t(i) * 80);
        bass(b, t0, bar.chord, bar.bass);
        for (int k = 0; k < 4; ++k)
            for (int tone : bar.chord.tones)
                note(b, t0 + (k + 0.5) * kBeat, kBeat * 0.25, tone - 12, 0.05f, Instrument::Saw);
        lead(b, t0, bar);
    }
    note(b, (bars - 2) * kBar, 2 * kBar, 60, 0.12f, Instrument::Riser, 900);
    level(b);
    return b;
}

} // namespace soundgen
