#include <algorithm>
#include <cmath>

#include "Sounds.h"
#include "Voices.h"

// The battle folder: pickups, hits, the track's gym gear and the result stings.
namespace soundgen {
namespace {

constexpr int kRate = kEffectRate;

double midi(int n) { return noteHz(n); }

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
    soften(b, 5000);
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
    soften(b, 3000);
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
        blip(b, start, 0.06, f0, 6, 0.015, 0.6f);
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

// Taking damage: a hit with a crunch and a falling "ouch" tone.
Buffer damage() {
    Buffer b(kRate, 0.3);
    thump(b, 0, 260, 110, 0.06, 1.f, 121);
    whoosh(b, 0, 0.08, 1800, 600, 0.9f, 0.9f, 122);
    sweep(b, 0.02, 0.2, 500, 250, 0.07, 0.35f, [](double p) { return square(p, 0.4); });
    soften(b, 2500);
    return finish(b, 0.75f);
}

// A guard: a metallic clang, two inharmonic bells struck together.
Buffer guard() {
    Buffer b(kRate, 0.5);
    whoosh(b, 0, 0.02, 4000, 3000, 1.f, 0.6f, 131);
    bell(b, 0, 700, 0.15, 1.f);
    bell(b, 0, 1533, 0.1, 0.6f);
    return finish(b, 0.65f);
}

// An item pops onto the track: a rising pop and a soft bell.
Buffer itemAppear() {
    Buffer b(kRate, 0.3);
    sweep(b, 0, 0.1, 300, 800, 0.05, 1.f, sine);
    bell(b, 0.06, midi(91), 0.08, 0.4f);
    return finish(b, 0.55f);
}

// An item taken: three bright notes straight up.
Buffer itemGet() {
    Buffer b(kRate, 0.45);
    const int notes[] = {86, 91, 98};
    for (int i = 0; i < 3; ++i) bell(b, i * 0.05, midi(notes[i]), i == 2 ? 0.16 : 0.07, 0.9f);
    return finish(b, 0.6f);
}

// Fury: a low growl that swells and climbs, shaken by a rough tremolo.
Buffer fury() {
    Buffer b(kRate, 0.9);
    Phasor ph, ph2;
    Filter f;
    Noise roar(141);
    Filter rf;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = b.seconds(i);
        const double hz = 70 * std::pow(2.0, t / 0.9);
        const float tremolo = float(0.75 + 0.25 * std::sin(2 * kPi * 28 * t));
        const float env = float(std::min(1.0, t / 0.25) * std::min(1.0, (0.9 - t) / 0.15));
        const float growl = saw(ph.advance(hz, kRate)) + 0.6f * saw(ph2.advance(hz * 1.01, kRate));
        const float tone = f.lowpass(std::tanh(2.f * growl), float(hz * 8), 1.f, kRate);
        b.add(i, env * tremolo * (tone + 0.3f * rf.bandpass(roar.next(), 900, 1.f, kRate)));
    }
    return finish(b, 0.7f);
}

// Growing into a giant: a deep swell that rises, then lands with a boom.
Buffer giant() {
    Buffer b(kRate, 1.1);
    Phasor ph;
    Filter f;
    for (size_t i = 0; i < size_t(0.8 * kRate); ++i) {
        const double t = b.seconds(i);
        const double hz = 55 * std::pow(2.0, t / 0.8);
        const float env = float(std::min(1.0, t / 0.5) * std::min(1.0, (0.8 - t) / 0.05));
        const double p = ph.advance(hz, kRate);
        b.add(i, 0.6f * env * f.lowpass(sine(p) + 0.5f * saw(p), float(hz * 5), 0.8f, kRate));
    }
    thump(b, 0.75, 140, 45, 0.16, 1.f, 151);
    return finish(b, 0.75f);
}

// Speeding up: air rushing past while a tone climbs two octaves.
Buffer speedUp() {
    Buffer b(kRate, 0.55);
    whoosh(b, 0, 0.55, 500, 4000, 1.5f, 0.6f, 161);
    sweep(b, 0, 0.5, 400, 1600, 0.3, 0.6f, [](double p) { return square(p, 0.3); });
    soften(b, 4000);
    return finish(b, 0.6f);
}

// A skill caught: a quick grab swish that lands on two bright notes.
Buffer skillCatch() {
    Buffer b(kRate, 0.4);
    whoosh(b, 0, 0.08, 1000, 3000, 1.5f, 0.6f, 171);
    bell(b, 0.06, midi(91), 0.06, 0.9f);
    bell(b, 0.11, midi(96), 0.14, 0.9f);
    return finish(b, 0.6f);
}

// A skill charging: a buzzing tone that climbs while its tremolo speeds up.
Buffer skillCharge() {
    Buffer b(kRate, 1.0);
    Phasor ph, wob;
    Filter f;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = b.seconds(i);
        const double hz = 200 * std::pow(4.5, t / 1.0);
        const float tremolo = 0.7f + 0.3f * sine(wob.advance(8 + 16 * t, kRate));
        const float env = float(std::min(1.0, t / 0.3) * std::min(1.0, (1.0 - t) / 0.05));
        b.add(i, env * tremolo * f.lowpass(square(ph.advance(hz, kRate), 0.35), float(hz * 4), 0.8f, kRate));
    }
    return finish(b, 0.6f);
}

// A fail: a comic "bwomp bwomp", each note sagging lower.
Buffer fail() {
    Buffer b(kRate, 0.7);
    sweep(b, 0, 0.28, 330, 300, 0.15, 1.f, [](double p) { return square(p); });
    sweep(b, 0.3, 0.4, 260, 170, 0.2, 1.f, [](double p) { return square(p); });
    soften(b, 1200);
    return finish(b, 0.65f);
}

} // namespace

const std::vector<Recipe>& battleRecipes() {
    static const std::vector<Recipe> table = {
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
        {"Scene/Battle/SceneSound/damage", damage},
        {"Scene/Battle/SceneSound/guard", guard},
        {"Scene/Battle/SceneSound/item_appear", itemAppear},
        {"Scene/Battle/SceneSound/item_get", itemGet},
        {"Scene/Battle/SceneSound/sound_fury", fury},
        {"Scene/Battle/SceneSound/sound_giant", giant},
        {"Scene/Battle/SceneSound/sound_speed_up", speedUp},
        {"Scene/Battle/SceneSound/sound_skill_catch", skillCatch},
        {"Scene/Battle/SceneSound/sound_skill_charge", skillCharge},
        {"Scene/Battle/SceneSound/sound_fail", fail},
    };
    return table;
}

} // namespace soundgen
