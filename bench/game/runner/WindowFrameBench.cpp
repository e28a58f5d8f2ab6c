// A windowed frame at 540x960 (run under scripts/with-display) on the busiest committed level
// while the bot plays it: the CPU time per frame of game logic, physics, UI and draw-list
// building (target: 4 ms together), beside the GL submission that follows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/game/runner/LevelsBenchGame.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace {

double CpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Where a frame's CPU time went, stamped by probe systems placed around the engine's own.
struct Split {
    double frameStart = 0, renderStart = 0, mark = 0;
    double physics = 0, ui = 0, draw = 0;
};
Split g_split;
// The probes are registered for every engine of this binary; they stamp only while the windowed
// bench runs, so the other benches' frames pay no clock reads.
bool g_probing = false;

// A probe at one place in the system order: it stamps the clock there, in the input step
// (the frame's start), the fixed steps and the render step.
class Probe : public vr::EngineSystem {
public:
    enum Role { First, BeforeUi, AfterUi, BeforeEngine, AfterEngine };
    explicit Probe(Role role) : m_Role(role) {}
    void onInput() override {
        if (g_probing && m_Role == First) g_split.frameStart = CpuMs();
    }
    void onFixedStep(float) override {
        if (g_probing) Stamp(g_split.physics);
    }
    void onRender() override {
        if (!g_probing) return;
        if (m_Role == First) g_split.renderStart = CpuMs();
        if (m_Role == BeforeUi || m_Role == AfterUi)
            Stamp(g_split.ui, BeforeUi);
        else
            Stamp(g_split.draw);
    }

private:
    // Before: remember the time; after: add what passed to `into`.
    void Stamp(double& into, Role before = BeforeEngine) {
        if (m_Role == before)
            g_split.mark = CpuMs();
        else if (m_Role == before + 1)
            into += CpuMs() - g_split.mark;
    }
    Role m_Role;
};

template <Probe::Role R> bool Register(int order) {
    return vr::SystemRegistry::add(order, [](vr::Engine&) { return std::make_unique<Probe>(R); });
}
// Physics and the renderer run at 100, the UI's layout and batching at 90.
const bool kProbes = Register<Probe::First>(-1000) && Register<Probe::BeforeUi>(vr::UiSystem::kOrder - 1) &&
                     Register<Probe::AfterUi>(vr::UiSystem::kOrder + 1) &&
                     Register<Probe::BeforeEngine>(vr::kRenderSystemOrder - 1) &&
                     Register<Probe::AfterEngine>(vr::kRenderSystemOrder + 1);

// Objects in a template's tree, nested templates expanded (read from the files: no engine).
size_t CountObjects(const std::filesystem::path& root, const nlohmann::json& node, int depth = 0) {
    if (!node.is_object() || depth > 32) return 0;
    size_t n = 1;
    if (auto t = node.find("template"); t != node.end() && t->is_string()) {
        std::ifstream in(root / (t->get<std::string>() + ".prefab"));
        const nlohmann::json nested = nlohmann::json::parse(in, nullptr, false);
        n += CountObjects(root, nested, depth + 1) - (nested.is_object() ? 1 : 0);
    }
    if (auto c = node.find("children"); c != node.end() && c->is_array())
        for (const nlohmann::json& child : *c)
            n += CountObjects(root, child, depth + 1);
    return n;
}

// The committed level whose scene holds the most objects.
int BusiestLevel() {
    const std::filesystem::path root = vr::AssetDatabase::instance().root();
    int best = 0;
    size_t most = 0;
    for (int level : CommittedLevels()) {
        char name[32];
        std::snprintf(name, sizeof name, "Scene/Battle/场景/%02d.prefab", level);
        std::ifstream in(root / name);
        const size_t n = CountObjects(root, nlohmann::json::parse(in, nullptr, false));
        if (n > most) {
            most = n;
            best = level;
        }
    }
    return best;
}

constexpr float kStep = 1.f / 60.f;
constexpr int kFrames = 300;

// VITALRUN_BENCH_LEVEL names the level to measure; else the busiest one is looked for.
int LevelToMeasure() {
    const char* chosen = std::getenv("VITALRUN_BENCH_LEVEL");
    return chosen && *chosen ? std::atoi(chosen) : BusiestLevel();
}

// The level to measure with the benches' assets, or 0 once the bench is told there is none.
int LevelToMeasureOrSkip(benchmark::State& state) {
    UseBenchAssets();
    const int level = LevelToMeasure();
    if (level == 0) state.SkipWithError("no level is committed");
    return level;
}

// The renderer's own draw-list building for every camera, done again outside its pass to time
// it: milliseconds of this thread's CPU.
double DrawListMs(LevelsBenchGame& game) {
    const double start = CpuMs();
    const vr::DrawListBuilder builder(game.engine().scene());
    for (const vr::Camera* camera : vr::Renderer::drawOrder(builder.cameras()))
        benchmark::DoNotOptimize(builder.build(*camera, builder.light()));
    return CpuMs() - start;
}

// Frames until the bot has started the level, then a few more so its first objects are met.
void PlayInto(LevelsBenchGame& game, float step) {
    constexpr int kWarmFrames = 60;
    for (int f = 0; f < 60 * 30 && !game.playing(); ++f)
        game.Frame(step);
    for (int f = 0; f < kWarmFrames && game.playing(); ++f)
        game.Frame(step);
}

double Mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v)
        s += x;
    return v.empty() ? 0 : s / double(v.size());
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * double(v.size())))];
}

void BM_WindowedFrameOnTheBusiestLevel(benchmark::State& state) {
    const int level = LevelToMeasureOrSkip(state);
    if (level == 0) return;
    vr::AppConfig config;
    config.window.width = 540;
    config.window.height = 960;
    config.window.vsync = false;
    config.targetFrameRate = 0;
    vr::App app(config);
    if (!app.ok()) {
        state.SkipWithError("no window (run under scripts/with-display)");
        return;
    }
    std::vector<double> logic, physics, ui, drawList, gl, cpu;
    g_probing = true;
    for (auto _ : state) {
        LevelsBenchGame game(level, 1, &app);
        PlayInto(game, kStep);
        for (int f = 0; f < kFrames && game.playing(); ++f) {
            g_split = {};
            game.Frame(kStep);
            const double list = DrawListMs(game);
            const double beforeRender = g_split.renderStart - g_split.frameStart;
            logic.push_back(beforeRender - g_split.physics);
            physics.push_back(g_split.physics);
            ui.push_back(g_split.ui);
            drawList.push_back(list);
            gl.push_back(g_split.draw - list);
            cpu.push_back(beforeRender + g_split.ui + list);
        }
    }
    g_probing = false;
    state.counters["level"] = level;
    state.counters["frames"] = double(cpu.size());
    state.counters["logic_ms"] = Mean(logic);
    state.counters["physics_ms"] = Mean(physics);
    state.counters["ui_ms"] = Mean(ui);
    state.counters["drawlist_ms"] = Mean(drawList);
    state.counters["cpu_ms"] = Mean(cpu);
    state.counters["cpu_p95_ms"] = Percentile(cpu, 0.95);
    state.counters["gl_submit_ms"] = Mean(gl);
}
BENCHMARK(BM_WindowedFrameOnTheBusiestLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

// Draw-list building alone on the same level and frames, headless (no display needed): the
// renderer's CPU half, to look at without the GL driver sharing the core.
void BM_DrawListOnTheBusiestLevel(benchmark::State& state) {
    const int level = LevelToMeasureOrSkip(state);
    if (level == 0) return;
    std::vector<double> drawList;
    for (auto _ : state) {
        LevelsBenchGame game(level, 1);
        PlayInto(game, kStep);
        for (int f = 0; f < kFrames && game.playing(); ++f) {
            game.Frame(kStep);
            drawList.push_back(DrawListMs(game));
        }
    }
    state.counters["level"] = level;
    state.counters["frames"] = double(drawList.size());
    state.counters["drawlist_ms"] = Mean(drawList);
    state.counters["drawlist_p95_ms"] = Percentile(drawList, 0.95);
}
BENCHMARK(BM_DrawListOnTheBusiestLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
