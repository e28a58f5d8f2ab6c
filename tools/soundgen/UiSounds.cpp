#include "Sounds.h"
#include "Voices.h"

// The UI folder: soft wooden ticks, small pops and chimes.
namespace soundgen {
namespace {

constexpr int kRate = kEffectRate;

double midi(int n) { return noteHz(n); }

float beep(double p) { return 0.8f * sine(p) + 0.2f * square(p); }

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
    sweep(b, 0, 0.3, 880, 880, 0.09, 1.f, beep);
    return finish(b, 0.6f);
}

Buffer go() {
    Buffer b(kRate, 0.6);
    sweep(b, 0, 0.6, 1320, 1320, 0.2, 0.7f, beep);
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

// The big button: the same wooden knock, lower and fuller.
Buffer bigClick() {
    Buffer b(kRate, 0.14);
    bell(b, 0, 520, 0.02, 1.f);
    bell(b, 0, 1240, 0.01, 0.4f);
    whoosh(b, 0, 0.015, 1800, 2400, 1.2f, 0.3f, 12);
    return finish(b, 0.6f);
}

// A panel panning across: a soft swish whose band falls.
Buffer uiPan() {
    Buffer b(kRate, 0.24);
    whoosh(b, 0, 0.24, 2200, 800, 1.6f, 1.f, 32);
    return finish(b, 0.45f);
}

// Something shows: a small rising pop with a soft bell on top.
Buffer uiAppear() {
    Buffer b(kRate, 0.3);
    sweep(b, 0, 0.12, 400, 900, 0.05, 1.f, sine);
    bell(b, 0.05, midi(86), 0.08, 0.35f);
    return finish(b, 0.55f);
}

// A reward: a quick climb of four bells, the top one ringing on.
Buffer getReward() {
    Buffer b(kRate, 0.7);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) bell(b, i * 0.07, midi(notes[i]), i == 3 ? 0.25 : 0.1, 0.8f);
    for (int i = 0; i < 4; ++i) bell(b, 0.3 + i * 0.06, midi(100 + (i % 2) * 3), 0.05, 0.15f);
    return finish(b, 0.6f);
}

// A speech bubble pops up: one round bubble.
Buffer dialogBubble() {
    Buffer b(kRate, 0.15);
    blip(b, 0, 0.12, 420, 5, 0.035, 1.f);
    blip(b, 0.01, 0.1, 840, 5, 0.02, 0.25f);
    return finish(b, 0.5f);
}

// An item shows in a list: a little sparkle.
Buffer uiItemAppear() {
    Buffer b(kRate, 0.35);
    bell(b, 0, midi(93), 0.06, 0.8f);
    bell(b, 0.04, midi(100), 0.1, 0.6f);
    return finish(b, 0.5f);
}

// An icon grows: a quick springy upward blip.
Buffer uiIconScale() {
    Buffer b(kRate, 0.15);
    sweep(b, 0, 0.12, 500, 1200, 0.04, 1.f, triangle);
    return finish(b, 0.5f);
}

// The game starts: a short bright "ta-da", up a fifth.
Buffer gameStart() {
    Buffer b(kRate, 0.75);
    brass(b, 0, 0.13, midi(72), 0.8f);
    brass(b, 0.13, 0.6, midi(79), 1.f);
    brass(b, 0.13, 0.6, midi(76), 0.4f);
    for (int i = 0; i < 3; ++i) bell(b, 0.15 + i * 0.08, midi(91 + i * 5), 0.08, 0.15f);
    return finish(b, 0.65f);
}

// An achievement: a rising arpeggio of bells over a held major chord.
Buffer achieved() {
    Buffer b(kRate, 0.75);
    const int notes[] = {79, 84, 88, 91, 96};
    for (int i = 0; i < 5; ++i) bell(b, i * 0.06, midi(notes[i]), 0.12, 0.7f);
    brass(b, 0.3, 0.45, midi(72), 0.35f);
    brass(b, 0.3, 0.45, midi(76), 0.25f);
    return finish(b, 0.6f);
}

} // namespace

const std::vector<Recipe>& uiRecipes() {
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
        {"Shared/UI/Sound/sound_button_click_ui", bigClick},
        {"Shared/UI/Sound/ui_pan", uiPan},
        {"Shared/UI/Sound/ui_appear", uiAppear},
        {"Shared/UI/Sound/sound_get_ui", getReward},
        {"Shared/UI/Sound/sound_bubble", dialogBubble},
        {"Shared/UI/Sound/ui_item_appear", uiItemAppear},
        {"Shared/UI/Sound/ui_icon_scale", uiIconScale},
        {"Shared/UI/Sound/game_Start", gameStart},
        {"Shared/UI/Sound/achieved", achieved},
    };
    return table;
}

} // namespace soundgen
