// A screen of 500 widgets (panels, labels, buttons, toggles, sliders in a vertical list):
// layout plus draw-command building per frame, with a still screen and with 100 labels whose
// text changes every frame (glyph cache hits and misses reported as counters). Toggles and
// sliders carry the parts the game's have (box and check; track, fill and handle), so their
// graphics and rects are in the figure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace vr;

// The engine is the first member, so it is built before the scene that needs it and destroyed
// after the sprite pointers are released. The canvas and counter pointers only refer to components
// added in the constructor.
struct Screen {
    Engine engine;
    Canvas* canvas = nullptr;
    std::vector<Text*> counters;
    std::shared_ptr<Sprite> pill, circle;
    int widgets = 0;

    Screen() {
        if (const char* root = std::getenv("VITALRUN_ASSETS")) AssetDatabase::instance().setRoot(root);
        else AssetDatabase::instance().setRoot(VR_BENCH_ASSETS);
        // Must match the {540, 960} passed to the batcher in layoutAndBuild, since the two sizes
        // are written out separately.
        Renderer::current().setHeadlessScreenSize(540, 960);
        SceneObject* c = SceneObject::create("Canvas");
        c->addComponent<RectTransform>();
        c->addComponent<CanvasScaler>();
        canvas = c->addComponent<Canvas>();
        auto panelSprite = Sprite::roundedRect(128, 128, 48);
        pill = Sprite::roundedRect(128, 128, 64);
        circle = Sprite::roundedRect(64, 64, 32);
        SceneObject* list = rect(c, "List", {0, 0}, {1, 1}, {0, 0});
        auto* column = list->addComponent<VerticalLayoutGroup>();
        column->spacing = 4;
        column->childForceExpandHeight = false;
        // 100 rows of five widgets: row panel, label (outlined), counter, button, toggle or slider.
        for (int i = 0; i < 100; ++i) {
            // The children split the row by anchors: label 0 to 0.5, counter 0.5 to 0.7, button
            // 0.7 to 0.85, tail 0.85 to 1. Their size delta is zero, so they follow the row's size
            // without numbers of their own.
            SceneObject* row = rect(list, "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 15});
            image(row, panelSprite, Image::Type::Sliced, Color::fromHex(0xF7F3EA));
            SceneObject* label = rect(row, "Label", {0, 0}, {0.5f, 1}, {0, 0});
            auto* t = label->addComponent<Text>();
            t->setText("第 " + std::to_string(i + 1) + " 关 Level " + std::to_string(i + 1));
            t->setFontSize(30);
            label->addComponent<Outline>();
            SceneObject* count = rect(row, "Count", {0.5f, 0}, {0.7f, 1}, {0, 0});
            // Kept so that BM_TextChangesEveryFrame can rewrite them. No text is set here, so the
            // still screen shows these with whatever a new Text holds.
            counters.push_back(count->addComponent<Text>());
            counters.back()->setFontSize(30);
            SceneObject* button = rect(row, "Button", {0.7f, 0}, {0.85f, 1}, {0, 0});
            image(button, pill, Image::Type::Sliced, Color::fromHex(0xFF8A5B));
            button->addComponent<Button>();
            SceneObject* tail = rect(row, "Tail", {0.85f, 0}, {1, 1}, {0, 0});
            // Odd rows get a toggle, on for rows 1, 5, 9 and off for 3, 7, 11; even rows get a
            // slider whose value runs from 0 in row 0 to 0.98 in row 98. That makes 50 of each,
            // with 25 toggles on.
            if (i % 2) toggle(tail, i % 4 == 1);
            else slider(tail, float(i) / 100.f);
        }
        // 100 rows of five, entered by hand: it is only reported as a counter, so a change to the
        // row loop has to be repeated here.
        widgets = 500;
        layoutAndBuild(); // warm caches
    }

    // With equal anchors the size is the rect's own size, as for the 1000 by 15 rows; with anchors
    // apart it is added to the span between them, so {0, 0} fills that span.
    static SceneObject* rect(SceneObject* parent, const char* name, Vector2 min, Vector2 max, Vector2 size) {
        SceneObject* o = SceneObject::create(name, &parent->transform());
        auto* r = o->addComponent<RectTransform>();
        r->setAnchors(min, max);
        r->setSizeDelta(size);
        return o;
    }
    // Takes the sprite by value and moves it on, so passing a member such as pill copies the
    // pointer and leaves the member usable for the next widget.
    static Image* image(SceneObject* o, std::shared_ptr<Sprite> s, Image::Type type, Color c) {
        auto* i = o->addComponent<Image>();
        i->setSprite(std::move(s));
        i->setImageType(type);
        i->setColor(c);
        return i;
    }
    // A box with a round check inside it.
    void toggle(SceneObject* o, bool on) {
        SceneObject* box = rect(o, "Box", {0, 0}, {0, 1}, {15, 0});
        Image* frame = image(box, pill, Image::Type::Sliced, Color::fromHex(0xE8E0CF));
        SceneObject* check = rect(box, "Check", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
        auto* t = o->addComponent<Toggle>();
        t->setTargetGraphic(frame);
        t->setGraphic(image(check, circle, Image::Type::Simple, Color::fromHex(0x3DDC84)));
        // Set without notifying, so building the screen raises no change callbacks.
        t->setIsOnWithoutNotify(on);
    }
    // A track with a fill and a handle, each in its own area as templates build them.
    void slider(SceneObject* o, float value) {
        image(o, pill, Image::Type::Sliced, Color::fromHex(0xE8E0CF));
        SceneObject* fillArea = rect(o, "FillArea", {0, 0}, {1, 1}, {0, 0});
        // Starts with no width, as both x anchors and the size are 0; the slider that receives
        // this rect below decides how far it reaches.
        SceneObject* fill = rect(fillArea, "Fill", {0, 0}, {0, 1}, {0, 0});
        image(fill, pill, Image::Type::Sliced, Color::fromHex(0x3DDC84));
        // 15 units narrower than the track, which shortens the handle's travel.
        SceneObject* handleArea = rect(o, "HandleArea", {0, 0}, {1, 1}, {-15, 0});
        SceneObject* handle = rect(handleArea, "Handle", {0, 0.5f}, {0, 0.5f}, {20, 20});
        Image* knob = image(handle, circle, Image::Type::Simple, Color::fromHex(0xFFFFFF));
        auto* s = o->addComponent<Slider>();
        s->setTargetGraphic(knob);
        s->setFillRect(fill->getComponent<RectTransform>());
        s->setHandleRect(handle->getComponent<RectTransform>());
        s->setValueWithoutNotify(value);
    }
    // Layout has to come first because the batcher works from the rects it leaves. The command
    // list is new on each call, so growing it is part of the measured time.
    CanvasBatcher::Stats layoutAndBuild() {
        UiSystem::tryCurrent()->layout();
        std::vector<UiDrawCommand> commands;
        CanvasBatcher::Stats stats;
        CanvasBatcher::build(*canvas, {540, 960}, commands, &stats);
        return stats;
    }
};

void BM_StillScreen(benchmark::State& state) {
    Screen screen;
    CanvasBatcher::Stats stats;
    // The result is assigned to the outer stats, so the counters below describe the last
    // iteration's build.
    for (auto _ : state) benchmark::DoNotOptimize(stats = screen.layoutAndBuild());
    state.counters["widgets"] = screen.widgets;
    state.counters["graphics"] = stats.graphics;
    state.counters["commands"] = stats.commands;
    state.counters["vertices"] = stats.vertices;
}
BENCHMARK(BM_StillScreen)->Unit(benchmark::kMicrosecond);

void BM_TextChangesEveryFrame(benchmark::State& state) {
    Screen screen;
    GlyphAtlas& atlas = screen.counters.front()->font()->atlas();
    // auto copies the figures, which the subtraction after the loop depends on. The constructor's
    // warm-up has already run, so its glyph lookups stay out of the per-frame numbers.
    const auto before = atlas.stats();
    long long frame = 0;
    for (auto _ : state) {
        ++frame;
        // In frame 1 label 0 shows 7919, label 1 shows 112648 and label 99 shows 376090 (10376090
        // cut to six digits). 7919 shares no factor with 1000000, so a label's text differs from
        // the frame before and repeats only after a million frames.
        for (size_t i = 0; i < screen.counters.size(); ++i)
            screen.counters[i]->setText(std::to_string((frame * 7919 + long(i) * 104729) % 1000000));
        benchmark::DoNotOptimize(screen.layoutAndBuild());
    }
    const auto after = atlas.stats();
    const double frames = double(state.iterations());
    state.counters["glyphHitsPerFrame"] = double(after.hits - before.hits) / frames;
    state.counters["glyphMissesPerFrame"] = double(after.misses - before.misses) / frames;
    // These last three are totals as they stand at the end, not differences per frame like the two
    // above.
    state.counters["atlasGlyphs"] = after.glyphs;
    state.counters["atlasHeight"] = after.height;
    state.counters["atlasResets"] = double(after.resets);
}
BENCHMARK(BM_TextChangesEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_FreshScreenFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>(); // builds and warms once; measure a cold rebuild
        // The constructor has already run one pass, so without these marks the timed call would
        // find vertices that are up to date. Only the vertices are marked; nothing here clears the
        // glyph cache.
        for (Graphic* g : screen->canvas->gameObject()->getComponentsInChildren<Image>()) g->setVerticesDirty();
        for (Graphic* g : screen->canvas->gameObject()->getComponentsInChildren<Text>()) g->setVerticesDirty();
        state.ResumeTiming();
        benchmark::DoNotOptimize(screen->layoutAndBuild());
        state.PauseTiming();
        // Destroyed by hand while the clock is stopped; left to the end of the scope, the teardown
        // would be timed. Timing resumes afterwards because the next iteration starts by pausing
        // it.
        screen.reset();
        state.ResumeTiming();
    }
}
// The count is fixed because the library would otherwise choose it from the timed part alone,
// while each iteration also builds and destroys a whole screen off the clock.
BENCHMARK(BM_FreshScreenFirstFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
BENCHMARK_MAIN();
