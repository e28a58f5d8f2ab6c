#include "Music.h"
#include "MusicVoice.h"

namespace soundgen {
namespace {

constexpr double kBeat = 60.0 / 100;
constexpr double kBar = 4 * kBeat;
constexpr int H = kHold;

const Chord C{36, {60, 64, 67}}, Am{33, {57, 60, 64}}, F{29, {57, 60, 65}}, G{31, {55, 59, 62}};
// The middle section's chords sit their bass an octave up, lighter under the long tune.
const Chord Fhi{41, {57, 60, 65}}, Ghi{43, {55, 59, 62}}, Em{40, {55, 59, 64}}, Amhi{45, {57, 60, 64}},
    Dm{38, {57, 62, 65}};

enum class Comp { Block, Arpeggio };    // how the piano plays the chord
enum class Drums { Full, Light, Fill }; // Fill: the last bar, its second half a rim run into the top

struct Bar {
    const Chord& chord;
    Comp comp;
    Drums drums;
    Instrument voice;
    Line tune;
};

// A: a pentatonic tune over C - Am - F - G, then its answer, which climbs higher and comes
// to rest on G. B: long falling phrases on a mallet over F - G - Em - Am, then a bass rising
// D - E - F - G back to the top.
const Bar kSong[] = {
    {C, Comp::Block, Drums::Full, Instrument::Pluck, {76, 0, 79, 0, 81, 79, 76, 0}},
    {Am, Comp::Block, Drums::Full, Instrument::Pluck, {72, 0, 76, 0, 74, 0, 72, 0}},
    {F, Comp::Block, Drums::Full, Instrument::Pluck, {69, 0, 72, 74, 76, 0, 74, 72}},
    {G, Comp::Block, Drums::Full, Instrument::Pluck, {74, 0, 79, 0, 76, 0, 74, 0}},
    {C, Comp::Block, Drums::Full, Instrument::Pluck, {76, 0, 79, 0, 81, 79, 84, 0}},
    {Am, Comp::Block, Drums::Full, Instrument::Pluck, {81, H, 79, 0, 76, 0, 72, 0}},
    {F, Comp::Block, Drums::Full, Instrument::Pluck, {72, 74, 76, 0, 77, 0, 76, 74}},
    {G, Comp::Block, Drums::Full, Instrument::Pluck, {74, H, 76, 74, 71, 0, 67, 0}},
    {Fhi, Comp::Arpeggio, Drums::Light, Instrument::Mallet, {81, H, H, 79, 77, H, 72, H}},
    {Ghi, Comp::Arpeggio, Drums::Light, Instrument::Mallet, {79, H, H, 77, 74, H, 71, H}},
    {Em, Comp::Arpeggio, Drums::Light, Instrument::Mallet, {76, H, H, 74, 71, H, 67, H}},
    {Amhi, Comp::Arpeggio, Drums::Light, Instrument::Mallet, {72, H, 74, H, 76, H, 79, H}},
    {Dm, Comp::Arpeggio, Drums::Full, Instrument::Mallet, {77, H, H, 76, 74, H, 69, H}},
    {Em, Comp::Arpeggio, Drums::Full, Instrument::Mallet, {79, H, H, 77, 76, H, 71, H}},
    {Fhi, Comp::Arpeggio, Drums::Full, Instrument::Mallet, {81, H, 79, H, 77, H, 76, H}},
    {Ghi, Comp::Block, Drums::Fill, Instrument::Pluck, {74, H, H, H, 0, 0, 0, 0}},
};
// The fill's run in sixteenths, rising into the tune's first note.
constexpr int kRun[] = {62, 64, 65, 67, 69, 71, 72, 74};

void piano(Buffer& b, double t0, const Bar& bar) {
    const auto& tones = bar.chord.tones;
    if (bar.comp == Comp::Block) {
        for (int hit : {0, 2})
            for (int tone : tones)
                note(b, t0 + hit * kBeat, 1.5 * kBeat, tone, 0.11f, Instrument::Piano);
        return;
    }
    const int order[8] = {tones[0], tones[1], tones[2], tones[0] + 12, tones[2], tones[1], tones[0], tones[1]};
    for (int e = 0; e < 8; ++e)
        note(b, t0 + e * kBeat / 2, kBeat / 2, order[e], 0.09f, Instrument::Piano);
}

void bass(Buffer& b, double t0, const Chord& c) {
    note(b, t0, 1.8 * kBeat, c.root, 0.32f, Instrument::Bass);
    note(b, t0 + 2 * kBeat, 1.8 * kBeat, c.root + 7, 0.26f, Instrument::Bass);
}

void drums(Buffer& b, double t0, Drums style, uint32_t seed) {
    const bool fill = style == Drums::Fill;
    for (int k : {0, 2})
        if (k == 0 || style != Drums::Light) note(b, t0 + k * kBeat, 0.2, 0, 0.42f, Instrument::Kick);
    for (int k : {1, 3})
        if (!fill || k == 1) note(b, t0 + k * kBeat, 0.05, 0, 0.12f, Instrument::Rim, seed + uint32_t(k));
    const int hats = fill ? 4 : 8;
    const float hat = style == Drums::Light ? 0.7f : 1.f;
    for (int e = 0; e < hats; ++e)
        note(b, t0 + (e + 0.5) * kBeat / 2, 0.05, 0, hat * (e % 2 ? 0.05f : 0.035f), Instrument::Hat,
             seed + 10 + uint32_t(e));
    if (!fill) return;
    for (int s = 0; s < 8; ++s)
        note(b, t0 + (2 + s / 4.0) * kBeat, 0.05, 0, 0.06f + 0.012f * float(s), Instrument::Rim,
             seed + 20 + uint32_t(s));
}

} // namespace

// A relaxed 100 BPM loop in C: sixteen bars, A twice with an answering tune, then a lighter
// B on other chords, ending in a fill that leads back to the first bar.
Buffer homeLoop() {
    constexpr int bars = int(std::size(kSong));
    Buffer b(kMusicRate, bars * kBar);
    for (int i = 0; i < bars; ++i) {
        const Bar& bar = kSong[i];
        const double t0 = i * kBar;
        piano(b, t0, bar);
        bass(b, t0, bar.chord);
        drums(b, t0, bar.drums, 100 + uint32_t(i) * 40);
        phrase(b, t0, kBeat / 2, bar.tune, 0.16f, bar.voice);
        if (bar.drums == Drums::Fill) phrase(b, t0 + 2 * kBeat, kBeat / 4, kRun, 0.13f, Instrument::Pluck);
    }
    level(b);
    return b;
}

} // namespace soundgen
