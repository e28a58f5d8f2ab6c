// 2,000 mixed objects at 540x960 in a real window (run under scripts/with-display; Mesa
// llvmpipe in CI). Reports the renderer's CPU time per frame (culling, batching and GL
// submission) and the draw calls it needed.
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

// Seven shapes, ten colours, lit / unlit / a few transparent; some renderers with their own
// material copy (tinted at run time), as a level has.
void fill2000(bool fullPrimitives) {
    {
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
        for (int i = 0; i < 2000; ++i) {
            auto* o = vr::SceneObject::create("Object " + std::to_string(i));
            o->transform().setPosition({float(i % 20) * 2.f - 19.f, 0.5f + float(i % 3), float(i / 20) * 2.f - 10.f});
            o->transform().setEulerAngles({0, float(i * 37 % 360), 0});
            auto* mr = o->addComponent<vr::MeshRenderer>();
            mr->setMesh(meshes[size_t(i) % 7]);
            if (i % 50 == 0) mr->setSharedMaterial(glass);
            else mr->setSharedMaterial((i % 10 == 3 ? unlit : lit)[size_t(i / 7) % 10]);
            if (i % 9 == 0) mr->material().setColor(vr::Color::fromHex(0xFFD23F)); // an own copy
        }
    }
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
    state.counters["drawCalls"] = r.stats().drawCalls;
    state.counters["instances"] = r.stats().instances;
    state.counters["culled"] = r.stats().culled;
    state.counters["vertices"] = r.stats().vertices;
    state.counters["shadowVertices"] = r.stats().shadowVertices;
    state.counters["cpu_ms"] = totalMs / double(state.iterations());
}
BENCHMARK(BM_RenderSubmit2000)->ArgName("scene")->Arg(1)->Arg(0)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The CPU half alone: culling and batching, no GL.
void BM_BuildDrawList2000(benchmark::State& state) {
    World& w = world(1);
    auto& r = vr::Renderer::current();
    const vr::Camera* cam = vr::Camera::main();
    size_t batches = 0;
    for (auto _ : state) {
        auto list = r.buildDrawList(*cam);
        batches = list.batches.size() + list.shadowCasters.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["batches"] = double(batches);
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
