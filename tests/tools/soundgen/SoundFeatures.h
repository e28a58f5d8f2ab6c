#pragma once
#include <vector>

#include "tests/tools/soundgen/Pcm.h"

// Simple measurements that stand in for listening: level, envelope, brightness, pitch, noisiness.
namespace soundtest {

double toDb(double amplitude);
float peak(const Pcm& pcm);
double rmsDb(const Pcm& pcm);
// The RMS of the loudest stretch of `seconds`: how loud a one-shot sounds while it sounds.
double loudestWindowDb(const Pcm& pcm, double seconds);
// Correlation of the sound with itself shifted circularly by `shift` samples: 1 for a sound that
// repeats with that period, near 0 for one that has nothing in common with its shifted self.
double selfSimilarity(const Pcm& pcm, size_t shift);
// RMS per frame of `seconds`.
std::vector<double> envelope(const Pcm& pcm, double seconds);
// Time from the loudest millisecond until the level has fallen `dropDb` below it.
double decaySeconds(const Pcm& pcm, double dropDb);

// Spectra are taken on 2048-sample frames, half overlapping; only frames within 20 dB of the
// loudest count, so silence and fading tails do not steer the figures.
double spectralCentroidHz(const Pcm& pcm);
// Geometric over arithmetic mean of the power spectrum, 1 for white noise, near 0 for a tone.
double spectralFlatness(const Pcm& pcm);
// The strongest frequency between 80 Hz and 4 kHz in each sounding frame, in time order.
std::vector<double> dominantHzTrack(const Pcm& pcm);
// Spread of the gaps between zero crossings over their mean: near 0 for a tone, large for noise.
double zeroCrossingIrregularity(const Pcm& pcm);

// The fundamental every `hopSeconds` (YIN on 12 ms windows, 60 Hz to 1.5 kHz): fine enough to
// follow a wobble that FFT frames smear. 0 where the sound is 20 dB under its loudest or not
// periodic.
std::vector<double> pitchTrackHz(const Pcm& pcm, double hopSeconds);
// Steps of at most `maxStep` (0.1 for 10 %) between neighbouring pitches of a track, by
// direction: a glide shows as many small steps one way. 0 entries and jumps do not count.
struct PitchSteps {
    int up = 0, down = 0;
};
PitchSteps smallPitchSteps(const std::vector<double>& track, double maxStep);
// Pitch turns (up to down or down to up) by more than `minSwing` (0.03 for 3 %) along a track;
// 0 entries are skipped.
int pitchTurns(const std::vector<double>& track, double minSwing);
// Times where the level (RMS per `stepSeconds`) climbs `riseDb` above its low since the last
// onset, counting only levels within 20 dB of the loudest; a new onset needs a fall of
// `riseDb` first. Blips of a train, pulses of a creak.
std::vector<double> onsetSeconds(const Pcm& pcm, double stepSeconds, double riseDb);
// Spread of the gaps between successive times over their mean: 0 for a steady beat.
double intervalIrregularity(const std::vector<double>& times);

} // namespace soundtest
