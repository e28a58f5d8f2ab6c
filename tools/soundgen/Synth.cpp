/*
 * Supplies the sample buffer, noise source, filter, waveforms and envelope that sounds are mixed
 * from. A voice shapes an oscillator or noise value, then adds it to a Buffer. Noise and Filter
 * carry state between samples, so every filter call moves that filter on by one step, whichever
 * output is asked for.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Buffer::Buffer(int sampleRate, double seconds) : rate(sampleRate), samples(size_t(seconds * sampleRate), 0.f) {}

// Without wrap, samples past the end are dropped, so a voice may outlast its buffer; with wrap,
// index 105 in a 100-sample buffer lands on 5.
void Buffer::add(size_t i, float v, bool wrap) {
    if (wrap) samples[i % samples.size()] += v;
    else if (i < samples.size()) samples[i] += v;
}

void Buffer::normalize(float peak) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::fabs(s));
    if (top <= 0) return;
    for (float& s : samples) s *= peak / top;
}

void Buffer::fadeEdges(double seconds) {
    // Capped at half the buffer so the two fades never overlap.
    const size_t n = std::min(samples.size() / 2, size_t(seconds * rate));
    for (size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

float Noise::next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.f - 1.f;
}

void Filter::step(float in, float cutoff, float q, int rate) {
    // Holding the cutoff to a sixth of the rate keeps f at or below 1; at 22050 Hz a request for
    // 7000 acts as 3675.
    const float f = 2.f * float(std::sin(kPi * std::min(double(cutoff), rate / 6.0) / rate));
    const float damp = 1.f / std::max(0.5f, q);
    low_ += f * band_;
    high_ = in - low_ - damp * band_;
    band_ += f * high_;
}

float Filter::lowpass(float in, float cutoff, float q, int rate) {
    step(in, cutoff, q, rate);
    return low_;
}

float Filter::bandpass(float in, float cutoff, float q, int rate) {
    step(in, cutoff, q, rate);
    return band_;
}

float Filter::highpass(float in, float cutoff, float q, int rate) {
    step(in, cutoff, q, rate);
    return high_;
}

float sine(double phase) { return float(std::sin(2 * kPi * phase)); }
float saw(double phase) { return float(2 * (phase - std::floor(phase)) - 1); }
float square(double phase, double duty) { return phase - std::floor(phase) < duty ? 1.f : -1.f; }
float triangle(double phase) {
    const double p = phase - std::floor(phase);
    return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

float pluck(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return float(t / attack);
    return float(std::exp(-(t - attack) / tau));
}

} // namespace soundgen
