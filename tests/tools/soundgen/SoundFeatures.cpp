/*
 * Computes the loudness, timing, spectrum and pitch figures that the sound tests compare with
 * limits. Level and timing measures work on the samples directly or on envelope(), spectral ones
 * share soundingSpectra(), and pitch is tracked in the time domain, where short hops are possible.
 * The track and onset functions produce plain lists that the step, turn and interval functions
 * reduce to numbers. Nothing is kept between calls.
 */
#include "tests/tools/soundgen/SoundFeatures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

namespace soundtest {
namespace {

// Must stay a power of two, because fft() halves its way through the length.
constexpr size_t kFrame = 2048;
constexpr double kPi = 3.14159265358979323846;

// In-place radix-2 transform: reorder the input by bit-reversed index, then merge blocks of 2, 4,
// 8 and so on up to n.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // j counts in step with i but with its bits mirrored, carrying from the top bit down. For n =
    // 8, i = 1, 2, 3 gives j = 4, 2, 6.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Each pair is met twice, so swapping only when i < j keeps the second visit from undoing
        // the first.
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        // The twiddle step for this block length; the negative angle makes it the forward
        // transform.
        const std::complex<double> w = std::polar(1.0, -2 * kPi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Power per bin (0..kFrame/2) of each sounding frame, Hann-windowed.
std::vector<std::vector<double>> soundingSpectra(const Pcm& pcm) {
    std::vector<size_t> starts;
    std::vector<double> energy;
    // Only whole frames are taken, so a sound shorter than 2048 samples gives no spectra and the
    // measures built on them return 0 or an empty track.
    for (size_t s = 0; s + kFrame <= pcm.samples.size(); s += kFrame / 2) {
        starts.push_back(s);
        energy.push_back(std::inner_product(pcm.samples.begin() + long(s), pcm.samples.begin() + long(s + kFrame),
                                            pcm.samples.begin() + long(s), 0.0));
    }
    const double loudest = energy.empty() ? 0 : *std::max_element(energy.begin(), energy.end());
    std::vector<std::vector<double>> spectra;
    for (size_t f = 0; f < starts.size(); ++f) {
        // Energy is squared amplitude, so a hundredth of it is 20 dB down.
        if (energy[f] < loudest / 100) continue;
        std::vector<std::complex<double>> a(kFrame);
        for (size_t i = 0; i < kFrame; ++i)
            a[i] = pcm.samples[starts[f] + i] * (0.5 - 0.5 * std::cos(2 * kPi * double(i) / kFrame));
        fft(a);
        std::vector<double> power(kFrame / 2 + 1);
        for (size_t k = 0; k < power.size(); ++k)
            power[k] = std::norm(a[k]);
        spectra.push_back(std::move(power));
    }
    return spectra;
}

// At 44100 Hz neighbouring bins are about 21.5 Hz apart, which is the finest pitch difference the
// spectra can show.
double binHz(const Pcm& pcm, size_t k) { return double(k) * pcm.rate / kFrame; }

// Standard deviation over mean.
double spread(const std::vector<double>& values) {
    // One value has no variation to measure, so it counts as perfectly even.
    if (values.size() < 2) return 0;
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
    double var = 0;
    for (double v : values)
        var += (v - mean) * (v - mean);
    return std::sqrt(var / double(values.size())) / mean;
}

} // namespace

// The lower clamp keeps the logarithm finite: silence reads as -240 dB.
double toDb(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-12)); }

float peak(const Pcm& pcm) {
    float top = 0;
    for (float s : pcm.samples)
        top = std::max(top, std::fabs(s));
    return top;
}

// Averages over the whole file, so silence around a short sound lowers its figure.
double rmsDb(const Pcm& pcm) {
    const double sum = std::inner_product(pcm.samples.begin(), pcm.samples.end(), pcm.samples.begin(), 0.0);
    return toDb(std::sqrt(sum / double(pcm.samples.size())));
}

// Keeps a running sum of squares, adding the newest sample and dropping the one that leaves the
// window, so the cost does not grow with the window length.
double loudestWindowDb(const Pcm& pcm, double seconds) {
    const auto& s = pcm.samples;
    // A sound shorter than the window is measured over its full length.
    const size_t n = std::min(s.size(), size_t(seconds * pcm.rate));
    double sum = 0, best = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += double(s[i]) * s[i];
        if (i >= n) sum -= double(s[i - n]) * s[i - n];
        // Sums taken before the window has filled need no special case: the squares only add up,
        // so a partial sum cannot exceed the first full one.
        best = std::max(best, sum);
    }
    return toDb(std::sqrt(best / double(n)));
}

double selfSimilarity(const Pcm& pcm, size_t shift) {
    const auto& s = pcm.samples;
    double together = 0, alone = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // The modulo wraps the shifted copy round to the start, as a loop does when played, so
        // both sums cover the same number of samples.
        together += double(s[i]) * s[(i + shift) % s.size()];
        alone += double(s[i]) * s[i];
    }
    return alone > 0 ? together / alone : 0;
}

// Frames do not overlap and a last incomplete frame is dropped; frame i starts at sample i * n.
std::vector<double> envelope(const Pcm& pcm, double seconds) {
    const size_t n = std::max<size_t>(1, size_t(seconds * pcm.rate));
    std::vector<double> env;
    for (size_t s = 0; s + n <= pcm.samples.size(); s += n) {
        double sum = 0;
        for (size_t i = s; i < s + n; ++i)
            sum += double(pcm.samples[i]) * pcm.samples[i];
        env.push_back(std::sqrt(sum / double(n)));
    }
    return env;
}

double decaySeconds(const Pcm& pcm, double dropDb) {
    constexpr double kStep = 0.001;
    const auto env = envelope(pcm, kStep);
    const auto top = std::max_element(env.begin(), env.end());
    // The envelope holds amplitudes, hence the division by 20: a drop of 20 dB gives a factor of
    // 0.1.
    const double floor = *top * std::pow(10.0, -dropDb / 20);
    // The search starts at the loudest frame, so a quiet attack is not taken for the decay. If the
    // level never falls far enough, the result is the time from there to the end of the envelope.
    const auto below = std::find_if(top, env.end(), [floor](double e) { return e < floor; });
    return double(below - top) * kStep;
}

double spectralCentroidHz(const Pcm& pcm) {
    double weighted = 0, total = 0;
    // Sums run across the frames before dividing, so louder frames weigh more. Bin 0 is skipped
    // because a constant offset has no pitch.
    for (const auto& power : soundingSpectra(pcm))
        for (size_t k = 1; k < power.size(); ++k) {
            weighted += binHz(pcm, k) * power[k];
            total += power[k];
        }
    return total > 0 ? weighted / total : 0;
}

double spectralFlatness(const Pcm& pcm) {
    double sum = 0;
    int frames = 0;
    for (const auto& power : soundingSpectra(pcm)) {
        double logSum = 0, linSum = 0;
        size_t bins = 0;
        for (size_t k = 1; k < power.size(); ++k) {
            // Very low and very high bins are left out, so the figure describes only the 100 Hz to
            // 8 kHz band.
            if (binHz(pcm, k) < 100 || binHz(pcm, k) > 8000) continue;
            // The geometric mean is taken through logarithms, since a product of hundreds of
            // powers could overflow or underflow. The tiny addend avoids the logarithm of zero.
            logSum += std::log(power[k] + 1e-20);
            linSum += power[k];
            ++bins;
        }
        // Each frame counts equally here whatever its loudness, unlike in the centroid.
        sum += std::exp(logSum / double(bins)) / (linSum / double(bins));
        ++frames;
    }
    return frames ? sum / frames : 0;
}

std::vector<double> dominantHzTrack(const Pcm& pcm) {
    std::vector<double> track;
    for (const auto& power : soundingSpectra(pcm)) {
        // Index 0 means no bin chosen yet; it lies below 80 Hz, so it can never be a real
        // candidate.
        size_t best = 0;
        for (size_t k = 1; k < power.size(); ++k)
            if (binHz(pcm, k) >= 80 && binHz(pcm, k) <= 4000 && (!best || power[k] > power[best])) best = k;
        track.push_back(binHz(pcm, best));
    }
    return track;
}

double zeroCrossingIrregularity(const Pcm& pcm) {
    // Only where the sound is within 20 dB of its loudest millisecond, so the fade-out's slow
    // wobble around zero does not count.
    const auto env = envelope(pcm, 0.001);
    // The envelope holds amplitudes, so 20 dB is a tenth here, not the hundredth used for
    // energies.
    const double floor = *std::max_element(env.begin(), env.end()) / 10;
    const size_t perMs = size_t(0.001 * pcm.rate);
    std::vector<double> gaps;
    size_t last = 0;
    // Stops at the last whole envelope frame, which keeps env[i / perMs] in range.
    for (size_t i = 1; i < env.size() * perMs; ++i) {
        if ((pcm.samples[i - 1] < 0) == (pcm.samples[i] < 0)) continue;
        // Zero in last marks that no crossing has been seen. It is updated in quiet parts too, so
        // a gap always runs from the crossing just before and never spans a skipped stretch.
        if (last && env[i / perMs] >= floor) gaps.push_back(double(i - last));
        last = i;
    }
    return spread(gaps);
}

// For each hop, compares a window with copies of itself at growing lags; the lag where they match
// is the period. The track gets one entry per hop, silent or not, so index times hop gives the
// time.
std::vector<double> pitchTrackHz(const Pcm& pcm, double hopSeconds) {
    constexpr double kThreshold = 0.15; // YIN's dip that counts as a period
    const auto& x = pcm.samples;
    // Lags are periods in samples: at 44100 Hz the search covers 29 (about 1500 Hz) to 735 (60
    // Hz).
    const size_t window = size_t(0.012 * pcm.rate), minLag = size_t(pcm.rate / 1500), maxLag = size_t(pcm.rate / 60);
    const size_t hop = std::max<size_t>(1, size_t(hopSeconds * pcm.rate));
    std::vector<double> level;
    // The start leaves room for the window plus the longest lag, because the comparison below
    // reads x[j + lag].
    for (size_t s = 0; s + window + maxLag <= x.size(); s += hop)
        level.push_back(std::inner_product(x.begin() + long(s), x.begin() + long(s + window), x.begin() + long(s), 0.0));
    const double loudest = level.empty() ? 0 : *std::max_element(level.begin(), level.end());
    std::vector<double> track;
    std::vector<double> d(maxLag + 1);
    for (size_t f = 0; f < level.size(); ++f) {
        const size_t s = f * hop;
        if (level[f] < loudest / 100) {
            track.push_back(0);
            continue;
        }
        double running = 0, hz = 0;
        // Starts at lag 1, though the search begins at minLag, because the running mean needs the
        // shorter lags as well.
        for (size_t lag = 1; lag <= maxLag; ++lag) {
            double sum = 0;
            for (size_t j = s; j < s + window; ++j)
                sum += double(x[j] - x[j + lag]) * (x[j] - x[j + lag]);
            running += sum;
            // Divides the difference by its mean over the lags so far, so the threshold does not
            // depend on loudness. A window with no differences gets 1, which does not count as
            // periodic.
            d[lag] = running > 0 ? sum * double(lag) / running : 1;
        }
        // Takes the first dip under the threshold rather than the deepest, since multiples of the
        // period match as well and would read an octave or more too low.
        for (size_t lag = minLag; lag < maxLag; ++lag) {
            if (d[lag] >= kThreshold) continue;
            // Walks down to the bottom of the dip: a minimum at lag 100 with a rate of 44100 gives
            // 441 Hz.
            while (lag + 1 < maxLag && d[lag + 1] < d[lag])
                ++lag;
            hz = double(pcm.rate) / double(lag);
            break;
        }
        track.push_back(hz);
    }
    return track;
}

PitchSteps smallPitchSteps(const std::vector<double>& track, double maxStep) {
    PitchSteps steps;
    for (size_t i = 1; i < track.size(); ++i) {
        if (track[i] <= 0 || track[i - 1] <= 0 || track[i] == track[i - 1]) continue;
        const double ratio = track[i] / track[i - 1];
        // The limits mirror each other as ratios: with 0.1, steps between 1/1.1 and 1.1 pass, so
        // 100 to 105 counts as up and 100 to 130 is ignored.
        if (ratio > 1 + maxStep || ratio < 1 / (1 + maxStep)) continue;
        ++(ratio > 1 ? steps.up : steps.down);
    }
    return steps;
}

// Follows the latest extreme and reports a turn once the pitch has moved back from it by the
// swing. With 0.03, the track 100, 104, 108, 104 has one turn: 108 becomes the extreme and 104 is
// below 108 / 1.03.
int pitchTurns(const std::vector<double>& track, double minSwing) {
    int turns = 0, direction = 0; // +1 rising, -1 falling since the last extreme
    double extreme = 0;
    for (double hz : track) {
        if (hz <= 0) continue;
        if (extreme == 0) extreme = hz;
        const int now = hz > extreme * (1 + minSwing) ? 1 : hz < extreme / (1 + minSwing) ? -1 : 0;
        if (now != 0 && now != direction) {
            // The first movement only sets the direction; there was nothing to turn from.
            turns += direction != 0;
            direction = now;
            extreme = hz;
        } else if ((direction > 0 && hz > extreme) || (direction < 0 && hz < extreme)) {
            // Moving the extreme along with the pitch means a reversal is measured from the true
            // top or bottom, and jitter below the swing is not counted.
            extreme = hz;
        }
    }
    return turns;
}

// Switches between two states: armed, it tracks the lowest level and waits for a rise; after an
// onset it tracks the highest level and waits for a fall. This keeps ripples on one blip from
// counting as several.
std::vector<double> onsetSeconds(const Pcm& pcm, double stepSeconds, double riseDb) {
    const auto env = envelope(pcm, stepSeconds);
    std::vector<double> onsets;
    if (env.empty()) return onsets;
    const double floor = *std::max_element(env.begin(), env.end()) / 10;
    // For 10 dB the ratio is about 3.16, so after a high of 0.9 the level must drop to about 0.28
    // to arm again.
    const double ratio = std::pow(10.0, riseDb / 20);
    bool armed = true;
    double low = env.front(), high = 0;
    for (size_t i = 0; i < env.size(); ++i) {
        if (armed) {
            low = std::min(low, env[i]);
            if (env[i] >= floor && env[i] >= low * ratio) {
                onsets.push_back(double(i) * stepSeconds);
                armed = false;
                high = env[i];
            }
        } else {
            high = std::max(high, env[i]);
            if (env[i] * ratio <= high) {
                armed = true;
                // The low restarts at the current frame, so the next rise is measured from its own
                // valley and not from an earlier, deeper one.
                low = env[i];
            }
        }
    }
    return onsets;
}

// Gaps of 1 and 3 seconds have mean 2 and deviation 1, giving 0.5. Fewer than three times leave at
// most one gap and give 0.
double intervalIrregularity(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    return spread(gaps);
}

} // namespace soundtest
