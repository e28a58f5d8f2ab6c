#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Small building blocks for synthesised sounds. Everything is deterministic: the noise
// comes from a fixed-seed generator, never from the C++ library's distributions.
namespace soundgen {

using std::size_t;

constexpr double kPi = 3.14159265358979323846;

// A mono buffer at `rate` samples per second.
struct Buffer {
    int rate = 44100;
    std::vector<float> samples;

    Buffer(int sampleRate, double seconds);
    size_t size() const { return samples.size(); }
    double seconds(size_t i) const { return double(i) / rate; }
    // Adds `v` at sample i; `wrap` folds the tail of a loop back onto its start.
    void add(size_t i, float v, bool wrap = false);
    void normalize(float peak);
    // Short fades at both ends so a one-shot starts and ends without a click.
    void fadeEdges(double seconds);
};

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float next(); // white, -1..1
private:
    uint32_t state_;
};

// Chamberlin state-variable filter, retuned per sample.
class Filter {
public:
    float lowpass(float in, float cutoff, float q, int rate);
    float bandpass(float in, float cutoff, float q, int rate);
    float highpass(float in, float cutoff, float q, int rate);

private:
    void step(float in, float cutoff, float q, int rate);
    float low_ = 0, band_ = 0, high_ = 0;
};

float sine(double phase);      // phase in cycles
float saw(double phase);
float square(double phase, double duty = 0.5);
float triangle(double phase);
double noteHz(int midi);

// Exponential decay starting at t = 0 with time constant tau, with a short linear attack.
float pluck(double t, double attack, double tau);

// An oscillator that integrates a changing frequency into phase.
struct Phasor {
    double phase = 0;
    double advance(double hz, int rate) {
        phase += hz / rate;
        phase -= static_cast<long long>(phase);
        return phase;
    }
};

} // namespace soundgen
