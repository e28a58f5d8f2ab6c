// 2,000 mixed objects at 540x960 in a real window (run under scripts/with-display; Mesa
// llvmpipe in CI), all of them in view. Reports the renderer's CPU time per frame (culling,
// batching and GL submission), the draw calls it needed and what it drew and culled.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace {

struct World {
    std::unique_ptr<vr::App> app;
    std::unique_ptr<vr::Engine> engine;
    int detail = -1;
};

std::vector<std::shared_ptr<vr::Mesh>> shapes(bool full) {
    if (full)
        return {vr::Primitives::box(),      vr::Primitives::roundedBox(), vr::Primitives::sphere(),
                vr::Primitives::capsule(),  vr::Primitives::cylinder(),   vr::Primitives::cone(),
                vr::Primitives::torus()};
    // Same count of distinct meshes, a few vertices each: isolates the submission from the
    // software vertex stage of llvmpipe.
    std::vector<std::shared_ptr<vr::Mesh>> out;
    for (int i = 0; i < 7; ++i) out.push_back(vr::Primitives::box(vr::Vector3(0.6f + 0.1f * float(i))));
    return out;
}

void fill2000(bool fullPrimitives);

// detail 1: 2,000 of our primitives, 0: the same with tiny meshes, 2: the demo scene.
World& world(int detail) {
    static World w = [] {
        World made;
        vr::AppConfig config;
        config.window.vsync = false;
        config.targetFrameRate = 0;
        made.app = std::make_unique<vr::App>(config);
        made.engine = std::make_unique<vr::Engine>(vr::EngineConfig{.headless = false});
        return made;
    }();
    if (w.detail == detail) return w;
    w.detail = detail;
    w.engine->scene().clear(false);
    w.engine->frame(0.f); // flushes the destroys
    if (detail == 2) {
        if (auto scene = vr::AssetDatabase::instance().load<vr::Template>("Demo/Render")) scene->instantiate();
        for (int i = 0; i < 60; ++i) w.engine->frame(1.f / 60.f); // particles and motion under way
    } else {
        fill2000(detail == 1);
    }
    return w;
}

// Whether a piece reaching `radius` from `at` in any direction lies wholly in the view, so
// frustum culling keeps it.
bool wholeInView(const vr::Camera& cam, vr::Vector3 at, float radius) {
    for (int i = 0; i < 8; ++i) {
        const vr::Vector3 corner = at + radius * vr::Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const vr::Vector3 v = cam.worldToViewportPoint(corner);
        if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1 || v.z < cam.nearClipPlane || v.z > cam.farClipPlane) return false;
    }
    return true;
}

// The order of shapes().
enum Shape { Box, RoundedBox, Sphere, Capsule, Cylinder, Cone, Torus };

Shape shapeAt(int row, int column, bool onTrack) {
    // On the track: coins, blocks, runners, crates; beside it: trees, bushes, posts.
    static constexpr Shape track[] = {Torus, Torus, RoundedBox, Capsule, Box}, grass[] = {Cone, Cone, Sphere, Cylinder};
    const int k = row + column + 100; // columns run negative
    return onTrack ? track[k % 5] : grass[k % 4];
}

// A runner's view down the track: rows of pieces ahead of the camera, three lanes of coins and
// obstacles, then scenery on either side out to the edges of the view, which widens with
// distance. Only pieces wholly in view are placed, so all 2,000 are drawn. Seven shapes, ten
// colours, lit / unlit / a few transparent; some renderers with their own material copy
// (tinted at run time), as a level has.
void fill2000(bool fullPrimitives) {
    auto& r = vr::Renderer::current();
    r.settings().fog = true;
    r.settings().skyGradient = true;
    auto* cam = vr::SceneObject::create("Camera")->addComponent<vr::Camera>();
    cam->transform().setPosition({0, 7, -9});
    cam->transform().setEulerAngles({26, 0, 0});
    cam->farClipPlane = 150;
    auto* sun = vr::SceneObject::create("Sun")->addComponent<vr::Light>();
    sun->transform().setEulerAngles({48, -35, 0});
    const auto meshes = shapes(fullPrimitives);
    const unsigned colours[] = {0xF7F3EA, 0xFF8A5B, 0x8FD694, 0x3DDC84, 0xFFD23F,
                                0xFF5A5F, 0x8C5A3C, 0xFFC93C, 0x4D9DE0, 0xFFFFFF};
    std::vector<std::shared_ptr<vr::Material>> lit, unlit;
    for (unsigned c : colours) {
        lit.push_back(vr::Material::create(vr::ShaderPreset::Lit, vr::Color::fromHex(c)));
        unlit.push_back(vr::Material::create(vr::ShaderPreset::Unlit, vr::Color::fromHex(c)));
    }
    auto glass = vr::Material::create(vr::ShaderPreset::Transparent, vr::Color::fromHex(0x3DDC84, 0.45f));
    constexpr float kRowStep = 1.5f, kColumnStep = 1.6f, kTrackHalfWidth = 2.5f;
    constexpr int kColumnsEachSide = 40; // wider than the view at the far plane
    int i = 0;
    for (int row = 0; i < 2000 && float(row) * kRowStep < cam->farClipPlane; ++row) {
        const float z = -6.f + float(row) * kRowStep;
        // Centre outwards: 0, 1, -1, 2, -2, ...
        for (int k = 0; i < 2000 && k <= 2 * kColumnsEachSide; ++k) {
            const int column = k % 2 ? (k + 1) / 2 : -k / 2;
            const float x = float(column) * kColumnStep;
            const Shape shape = shapeAt(row, column, std::abs(x) < kTrackHalfWidth);
            const auto& mesh = meshes[size_t(shape)];
            const vr::Bounds& b = mesh->bounds();
            const vr::Vector3 at(x, shape == Torus ? 1.2f : -b.min.y, z); // coins hover, the rest stand
            if (!wholeInView(*cam, at, glm::length(b.extents()) + glm::length(b.center()))) continue;
            auto* o = vr::SceneObject::create("Object " + std::to_string(i));
            o->transform().setPosition(at);
            // Coins stand facing the runner; the rest turn every way.
            o->transform().setEulerAngles(shape == Torus ? vr::Vector3(90, 0, 0) : vr::Vector3(0, float(i * 37 % 360), 0));
            auto* mr = o->addComponent<vr::MeshRenderer>();
            mr->setMesh(mesh);
            if (i % 50 == 0) mr->setSharedMaterial(glass);
            else mr->setSharedMaterial((i % 10 == 3 ? unlit : lit)[size_t(i / 7) % 10]);
            if (i % 9 == 0) mr->material().setColor(vr::Color::fromHex(0xFFD23F)); // an own copy
            ++i;
        }
    }
}

// What the last frame drew: all 2,000 objects in the filled scenes, none culled.
void reportFrame(benchmark::State& state, const vr::RenderStats& stats) {
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["culled"] = stats.culled;
    state.counters["vertices"] = stats.vertices;
    state.counters["shadowVertices"] = stats.shadowVertices;
}

void BM_RenderSubmit2000(benchmark::State& state) {
    World& w = world(int(state.range(0)));
    if (!w.app->ok()) {
        state.SkipWithError("no window");
        return;
    }
    auto& r = vr::Renderer::current();
    double totalMs = 0;
    for (auto _ : state) {
        r.renderFrame();
        state.SetIterationTime(r.stats().cpuMilliseconds / 1000.0);
        totalMs += r.stats().cpuMilliseconds;
        w.app->window().swap(); // lets the driver finish the frame outside the timing
    }
    reportFrame(state, r.stats());
    state.counters["cpu_ms"] = totalMs / double(state.iterations());
}
BENCHMARK(BM_RenderSubmit2000)->ArgName("scene")->Arg(1)->Arg(0)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The CPU half alone: culling and batching, no GL.
void BM_BuildDrawList2000(benchmark::State& state) {
    World& w = world(1);
    auto& r = vr::Renderer::current();
    const vr::Camera* cam = vr::Camera::main();
    vr::DrawList list;
    for (auto _ : state) {
        list = r.buildDrawList(*cam);
        benchmark::DoNotOptimize(list);
    }
    state.counters["batches"] = double(list.batches.size() + list.shadowCasters.size());
    state.counters["instances"] = list.instances;
    state.counters["culled"] = list.culled;
    (void)w;
}
BENCHMARK(BM_BuildDrawList2000)->Unit(benchmark::kMillisecond);

// A whole windowed frame: game hooks, render, swap (llvmpipe rasterises here).
void BM_FullFrame(benchmark::State& state) {
    World& w = world(int(state.range(0)));
    if (!w.app->ok()) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        w.engine->frame(1.f / 60.f);
        w.app->window().swap();
    }
    reportFrame(state, vr::Renderer::current().stats());
}
BENCHMARK(BM_FullFrame)->ArgName("scene")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Tear down in order: scene and renderer while the window's context still stands.
    World& w = world(1);
    w.engine.reset();
    w.app.reset();
    benchmark::Shutdown();
}
