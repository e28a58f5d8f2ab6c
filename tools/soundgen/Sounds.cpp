#include "Sounds.h"

#include <cmath>

namespace soundgen {
namespace {

constexpr int kRate = 44100;

// A bell-like note: a few inharmonic partials decaying at different speeds.
void bell(Buffer& b, double start, double hz, double tau, float gain) {
    static constexpr double ratios[] = {1.0, 2.0, 3.01, 4.2};
    static constexpr float weights[] = {1.f, 0.45f, 0.22f, 0.1f};
    const size_t from = size_t(start * b.rate);
    for (size_t i = from; i < b.size(); ++i) {
        const double t = b.seconds(i - from);
        float v = 0;
        for (int p = 0; p < 4; ++p) v += weights[p] * sine(hz * ratios[p] * t) * pluck(t, 0.002, tau / (1 + p));
        b.add(i, gain * v);
    }
}

// A pitch sweep from f0 to f1 (exponential) with a given wave and envelope time constant.
template <class Wave>
void sweep(Buffer& b, double start, double length, double f0, double f1, double tau, float gain, Wave wave) {
    Phasor ph;
    const size_t from = size_t(start * b.rate), n = size_t(length * b.rate);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / b.rate;
        const double hz = f0 * std::pow(f1 / f0, t / length);
        b.add(from + i, gain * wave(ph.advance(hz, b.rate)) * pluck(t, 0.004, tau));
    }
}

// Filtered noise whose band moves from c0 to c1 over the sound, shaped by a swell.
void whoosh(Buffer& b, double start, double length, double c0, double c1, float q, float gain, uint32_t seed) {
    Noise noise(seed);
    Filter f;
    const size_t from = size_t(start * b.rate), n = size_t(length * b.rate);
    for (size_t i = 0; i < n; ++i) {
        const double x = double(i) / n;
        const double cutoff = c0 * std::pow(c1 / c0, x);
        const float swell = float(std::sin(kPi * x));
        b.add(from + i, gain * swell * swell * f.bandpass(noise.next(), float(cutoff), q, b.rate));
    }
}

// A soft thump: a sine falling in pitch, with a little low noise for the body.
void thump(Buffer& b, double start, double f0, double f1, double tau, float gain, uint32_t seed) {
    Phasor ph;
    Noise noise(seed);
    Filter f;
    const size_t from = size_t(start * b.rate);
    for (size_t i = from; i < b.size(); ++i) {
        const double t = b.seconds(i - from);
        const double hz = f1 + (f0 - f1) * std::exp(-t / 0.04);
        const float body = sine(ph.advance(hz, b.rate)) + 0.3f * f.lowpass(noise.next(), 400, 0.7f, b.rate);
        b.add(i, gain * body * pluck(t, 0.003, tau));
    }
}

Buffer finish(Buffer b, float peak) {
    b.fadeEdges(0.003);
    b.normalize(peak);
    return b;
}

double midi(int n) { return noteHz(n); }

// --- UI ---------------------------------------------------------------------------------

// A soft wooden tick: a damped knock with a hollow second mode.
Buffer click() {
    Buffer b(kRate, 0.09);
    bell(b, 0, 820, 0.012, 1.f);
    bell(b, 0, 1960, 0.006, 0.35f);
    whoosh(b, 0, 0.01, 2500, 3000, 1.2f, 0.3f, 11);
    return finish(b, 0.55f);
}

Buffer sceneLoad() {
    Buffer b(kRate, 0.7);
    whoosh(b, 0, 0.7, 300, 3500, 1.5f, 1.f, 21);
    sweep(b, 0.05, 0.6, 220, 660, 0.4, 0.15f, sine);
    return finish(b, 0.6f);
}

Buffer floatTips() {
    Buffer b(kRate, 0.2);
    sweep(b, 0, 0.2, 620, 940, 0.06, 1.f, sine);
    return finish(b, 0.55f);
}

Buffer yes() {
    Buffer b(kRate, 0.4);
    bell(b, 0, midi(84), 0.08, 1.f);
    bell(b, 0.08, midi(91), 0.14, 1.f);
    return finish(b, 0.6f);
}

// Counting: one short blip per 0.09 s, so the loop ticks evenly while a number runs up.
Buffer grow() {
    Buffer b(kRate, 0.09);
    sweep(b, 0, 0.05, 1200, 1500, 0.012, 1.f, triangle);
    return finish(b, 0.45f);
}

Buffer countDown() {
    Buffer b(kRate, 0.3);
    sweep(b, 0, 0.3, 880, 880, 0.09, 1.f, [](double p) { return 0.8f * sine(p) + 0.2f * square(p); });
    return finish(b, 0.6f);
}

Buffer go() {
    Buffer b(kRate, 0.6);
    sweep(b, 0, 0.6, 1320, 1320, 0.2, 0.7f, [](double p) { return 0.8f * sine(p) + 0.2f * square(p); });
    sweep(b, 0, 0.6, 1980, 1980, 0.18, 0.35f, sine);
    return finish(b, 0.65f);
}

Buffer uiScale() {
    Buffer b(kRate, 0.22);
    sweep(b, 0, 0.22, 320, 760, 0.08, 1.f, sine);
    return finish(b, 0.55f);
}

Buffer uiSlide() {
    Buffer b(kRate, 0.28);
    whoosh(b, 0, 0.28, 600, 2800, 2.f, 1.f, 31);
    return finish(b, 0.5f);
}

Buffer uiScaleDisappear() {
    Buffer b(kRate, 0.22);
    sweep(b, 0, 0.22, 760, 300, 0.08, 1.f, sine);
    return finish(b, 0.5f);
}

// --- battle -----------------------------------------------------------------------------

// A brassy note: a filtered saw with a little vibrato.
void brass(Buffer& b, double start, double length, double hz, float gain) {
    Phasor ph;
    Filter f;
    const size_t from = size_t(start * b.rate), n = size_t(length * b.rate);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / b.rate;
        const double vib = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.2);
        const float env = float(std::min(1.0, t / 0.02) * std::min(1.0, (length - t) / 0.08));
        const float cutoff = float(hz * (2 + 4 * std::exp(-t / 0.15)));
        b.add(from + i, gain * env * f.lowpass(saw(ph.advance(hz * vib, b.rate)), cutoff, 0.9f, b.rate));
    }
}

// Rising fanfare: C major arpeggio, the top note held.
Buffer win() {
    Buffer b(kRate, 1.5);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 3; ++i) brass(b, i * 0.13, 0.14, midi(notes[i]), 0.8f);
    brass(b, 0.39, 1.05, midi(84), 1.f);
    brass(b, 0.39, 1.05, midi(76), 0.5f);
    for (int i = 0; i < 6; ++i) bell(b, 0.4 + i * 0.09, midi(96 + (i % 3) * 4), 0.1, 0.12f);
    return finish(b, 0.75f);
}

// Falling sting: three notes down a minor line, the last one sagging.
Buffer lose() {
    Buffer b(kRate, 1.3);
    brass(b, 0, 0.22, midi(67), 0.8f);
    brass(b, 0.22, 0.22, midi(63), 0.8f);
    Phasor ph;
    Filter f;
    for (size_t i = size_t(0.44 * kRate); i < b.size(); ++i) {
        const double t = b.seconds(i) - 0.44;
        const double hz = midi(60) * std::pow(2.0, -t * 0.6);
        const float env = float(std::min(1.0, t / 0.02) * std::exp(-t / 0.45));
        b.add(i, env * f.lowpass(saw(ph.advance(hz, kRate)), float(hz * 3), 0.8f, kRate));
    }
    return finish(b, 0.7f);
}

// Healing shimmer: a quick rising arpeggio of soft bells.
Buffer heal() {
    Buffer b(kRate, 0.6);
    const int notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) bell(b, i * 0.06, midi(notes[i]), 0.15, 0.7f);
    return finish(b, 0.6f);
}

// The "down" thud: low and dull, nothing bright in it.
Buffer down() {
    Buffer b(kRate, 0.35);
    thump(b, 0, 150, 55, 0.09, 1.f, 41);
    return finish(b, 0.75f);
}

// The pick-up chime: two bright notes a fifth apart.
Buffer pickItem() {
    Buffer b(kRate, 0.45);
    bell(b, 0, midi(88), 0.09, 1.f);
    bell(b, 0.07, midi(95), 0.18, 1.f);
    return finish(b, 0.6f);
}

Buffer hit() {
    Buffer b(kRate, 0.25);
    thump(b, 0, 220, 90, 0.05, 1.f, 51);
    whoosh(b, 0, 0.05, 3000, 1500, 0.8f, 0.8f, 52);
    return finish(b, 0.75f);
}

// Fever: a rising power-up sweep with sparkles on top.
Buffer fever() {
    Buffer b(kRate, 0.9);
    sweep(b, 0, 0.85, 200, 1300, 0.6, 0.7f, [](double p) { return 0.6f * square(p, 0.3) + 0.4f * saw(p); });
    for (int i = 0; i < 8; ++i) bell(b, 0.1 + i * 0.09, midi(88 + (i * 5) % 12), 0.07, 0.25f);
    Filter soft;
    for (float& s : b.samples) s = soft.lowpass(s, 5000, 0.7f, kRate);
    return finish(b, 0.6f);
}

// A hammer swing: a fast whoosh.
Buffer attack() {
    Buffer b(kRate, 0.3);
    whoosh(b, 0, 0.3, 400, 2200, 2.5f, 1.f, 61);
    return finish(b, 0.65f);
}

Buffer hitGround() {
    Buffer b(kRate, 0.6);
    thump(b, 0, 120, 45, 0.18, 1.f, 71);
    whoosh(b, 0, 0.25, 1200, 250, 0.7f, 0.6f, 72);
    return finish(b, 0.8f);
}

Buffer jump() {
    Buffer b(kRate, 0.25);
    sweep(b, 0, 0.25, 300, 950, 0.1, 1.f, [](double p) { return square(p, 0.25); });
    Filter soft;
    for (float& s : b.samples) s = soft.lowpass(s, 3000, 0.7f, kRate);
    return finish(b, 0.5f);
}

// A spring boing: a tone whose pitch wobbles fast and settles.
Buffer spring() {
    Buffer b(kRate, 0.65);
    Phasor ph;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = b.seconds(i);
        const double wobble = 0.35 * std::exp(-t / 0.25) * std::sin(2 * kPi * 14 * t);
        const double hz = 190 * (1 + 0.6 * std::exp(-t / 0.05)) * (1 + wobble);
        const double p = ph.advance(hz, kRate);
        b.add(i, (0.8f * sine(p) + 0.2f * triangle(2 * p)) * pluck(t, 0.003, 0.22));
    }
    return finish(b, 0.65f);
}

// A door: a creak of irregular friction clicks through a wooden resonance, then air.
Buffer openDoor() {
    Buffer b(kRate, 0.9);
    Noise jitter(81);
    Filter body, body2;
    double next = 0;
    for (size_t i = 0; i < size_t(0.6 * kRate); ++i) {
        const double t = b.seconds(i);
        float impulse = 0;
        if (t >= next) {
            impulse = 1;
            const double rate = 55 + 35 * std::sin(2 * kPi * 1.6 * t) + 8 * jitter.next();
            next = t + 1 / rate;
        }
        const float env = float(std::min(1.0, t / 0.05) * std::min(1.0, (0.6 - t) / 0.1));
        b.add(i, env * (body.bandpass(impulse, 950, 6, kRate) + 0.6f * body2.bandpass(impulse, 2300, 5, kRate)));
    }
    whoosh(b, 0.35, 0.55, 500, 1800, 1.2f, 0.25f, 82);
    return finish(b, 0.65f);
}

// Treadmill: a motor hum with the belt's soft ticks.
Buffer treadmill() {
    Buffer b(kRate, 1.2);
    Phasor ph;
    Filter f;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = b.seconds(i);
        const double hz = 95 + 25 * std::min(1.0, t / 0.4);
        const float hum = f.lowpass(saw(ph.advance(hz, kRate)), 600, 1.f, kRate);
        const float env = float(std::min(1.0, t / 0.15) * std::min(1.0, (1.2 - t) / 0.3));
        b.add(i, 0.6f * hum * env);
    }
    for (int k = 0; k < 10; ++k) bell(b, 0.1 + k * 0.1, 1400, 0.004, 0.2f);
    return finish(b, 0.55f);
}

// Bubbles: short sine blips that rise in pitch, scattered in time.
Buffer bubbles() {
    Buffer b(kRate, 1.3);
    Noise r(91);
    for (int k = 0; k < 18; ++k) {
        const double start = 0.05 + (k + 0.5 * (r.next() + 1)) * 0.06;
        const double f0 = 350 + 250 * (r.next() + 1);
        Phasor ph;
        const size_t from = size_t(start * kRate);
        for (size_t i = 0; i < size_t(0.06 * kRate); ++i) {
            const double t = double(i) / kRate;
            b.add(from + i, 0.6f * sine(ph.advance(f0 * (1 + 6 * t), kRate)) * pluck(t, 0.002, 0.015));
        }
    }
    return finish(b, 0.6f);
}

// A cough: a noisy burst through the throat's resonances, sharp start.
void coughBurst(Buffer& b, double start, double length, uint32_t seed, double pitch) {
    Noise noise(seed);
    Filter f1, f2;
    Phasor ph;
    const size_t from = size_t(start * kRate), n = size_t(length * kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const float src = noise.next() + 0.3f * saw(ph.advance(pitch * (1 - 0.3 * t / length), kRate));
        const float v = f1.bandpass(src, 600, 2.5f, kRate) + 0.7f * f2.bandpass(src, 1700, 3.f, kRate);
        b.add(from + i, v * pluck(t, 0.005, length / 3));
    }
}

Buffer cough() {
    Buffer b(kRate, 0.3);
    coughBurst(b, 0, 0.28, 101, 170);
    return finish(b, 0.65f);
}

Buffer cough2() {
    Buffer b(kRate, 0.55);
    coughBurst(b, 0, 0.22, 111, 180);
    coughBurst(b, 0.27, 0.26, 112, 160);
    return finish(b, 0.65f);
}

Buffer addSkill() {
    Buffer b(kRate, 0.35);
    bell(b, 0, midi(91), 0.12, 1.f);
    bell(b, 0.05, midi(98), 0.1, 0.5f);
    return finish(b, 0.55f);
}

} // namespace

const std::vector<Recipe>& effectRecipes() {
    static const std::vector<Recipe> table = {
        {"Shared/UI/Sound/sound_click_ui", click},
        {"Shared/UI/Sound/sound_scene_load", sceneLoad},
        {"Shared/UI/Sound/sfx_button_030", floatTips},
        {"Shared/UI/Sound/sound_yes_f", yes},
        {"Shared/UI/Sound/sound_grow_ui", grow},
        {"Shared/UI/Sound/sound_count_down", countDown},
        {"Shared/UI/Sound/sound_go", go},
        {"Shared/UI/Sound/ui_scale", uiScale},
        {"Shared/UI/Sound/ui_slide", uiSlide},
        {"Shared/UI/Sound/ui_scale_disappear", uiScaleDisappear},
        {"Scene/Battle/SceneSound/sound_win", win},
        {"Scene/Battle/SceneSound/sound_lose", lose},
        {"Scene/Battle/SceneSound/sound_heal", heal},
        {"Scene/Battle/SceneSound/sound_down", down},
        {"Scene/Battle/SceneSound/sound_pick_item", pickItem},
        {"Scene/Battle/SceneSound/sound_hit", hit},
        {"Scene/Battle/SceneSound/sound_fever", fever},
        {"Scene/Battle/SceneSound/sound_attack", attack},
        {"Scene/Battle/SceneSound/sound_hit_ground", hitGround},
        {"Scene/Battle/SceneSound/sound_jump", jump},
        {"Scene/Battle/SceneSound/sound_spring", spring},
        {"Scene/Battle/SceneSound/sound_opendoor", openDoor},
        {"Scene/Battle/SceneSound/sound_treadmill", treadmill},
        {"Scene/Battle/SceneSound/sound_bubbles", bubbles},
        {"Scene/Battle/SceneSound/sound_cough", cough},
        {"Scene/Battle/SceneSound/sound_cough2", cough2},
        {"Scene/Battle/SceneSound/sound_add_skill", addSkill},
    };
    return table;
}

} // namespace soundgen
