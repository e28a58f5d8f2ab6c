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

} // namespace soundtest
