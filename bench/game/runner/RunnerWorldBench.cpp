// A crowded level run headless: the demo level's track with 400 pickups, 40 door pairs, 30
// walkers, 20 blocks, 30 obstacles and the ten-step stairway, the player held at 9 m/s, at full
// health and in fever, tapping attack. Counters: median and worst microseconds of a frame (logic and physics, one
// core), and the worst frame in which a block broke or an enemy died.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "DemoRunnerLevel.h"
#include "LevelsBenchGame.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/res/ResourceManager.h"
#include "game/runner/GameBattleData.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MBattleDataConfig.h"
#include "game/runner/PlayerEntity.h"

namespace {

constexpr int kFrames = 2400;

// `count` copies of the templates in turn, spread evenly over the track between z0 and z1,
// across the lane at the given x offsets in turn.
void Lay(vr::Transform* parent, const std::vector<const char*>& paths, int count, float z0, float z1,
         const std::vector<float>& xs) {
    for (int i = 0; i < count; ++i) {
        auto tpl = vr::AssetDatabase::instance().load<vr::Template>(paths[i % paths.size()]);
        if (!tpl) continue;
        vr::SceneObject* o = tpl->instantiate(parent);
        o->transform().setPosition({xs[i % xs.size()], 0, z0 + (z1 - z0) * (i + 0.5f) / count});
    }
}

void Furnish(vr::Transform* items) {
    // The demo's own enemies give way to the counted crowd.
    if (vr::Transform* enemies = items->find("Enemies")) enemies->gameObject()->destroyNow();
    // Good food down the middle, bad food beside it (passed over in fever anyway).
    Lay(items,
        {"Scene/Battle/Widget/Apple", "Scene/Battle/Widget/Burger", "Scene/Battle/Widget/Broccoli",
         "Scene/Battle/Widget/Donut", "Scene/Battle/Widget/Water", "Scene/Battle/Widget/Soda",
         "Scene/Battle/Widget/Dumbbell", "Scene/Battle/Widget/Fries"},
        400, 10, 250, {0.f, -1.5f, 0.f, 1.5f});
    // Pairs set off to the right: the player in the middle takes the + door.
    Lay(items, {"Scene/Battle/Widget/DoorPair"}, 40, 12, 250, {1.5f});
    Lay(items, {"Scene/Battle/Enemy/EnemyWalker"}, 30, 15, 250, {-1.f, 1.f});
    Lay(items, {"Scene/Battle/Enemy/Block"}, 20, 18, 250, {0.f});
    Lay(items, {"Scene/Battle/Widget/JumpPad", "Scene/Battle/Widget/TripBar", "Scene/Battle/Widget/Wall"}, 30, 20, 250,
        {0.f});
    Lay(items, {"Scene/Battle/Finish/Stairway"}, 1, 262, 262, {0.f});
}

void BM_RunnerWorld(benchmark::State& state) {
    UseBenchAssets();
    std::vector<double> micros, contactMicros;
    for (auto _ : state) {
        state.PauseTiming();
        micros.clear();
        contactMicros.clear();
        vr::Engine engine;
        vr::SceneObject* root = nullptr;
        MBattleController* controller = OpenDemoRunnerLevel(root, Furnish);
        if (!controller) {
            state.SkipWithError("no Demo/RunnerLevel");
            return;
        }
        PlayerEntity* player = controller->me();
        if (!player) {
            state.SkipWithError("no player");
            return;
        }
        player->minSpeed = player->maxSpeed = 9;
        player->initHealthy = 1;
        controller->GameStart();
        state.ResumeTiming();
        const RunRecord& record = controller->runRecord();
        for (int f = 0; f < kFrames && !record.ended(); ++f) {
            const int before = record.kills + record.blocks;
            const auto t0 = std::chrono::steady_clock::now();
            // Fever all the way: enemies and crates are swept aside, and the run goes on.
            if (!player->fever()) player->AddFever(1);
            if (f % 6 == 0) controller->OptPlayerAttack();
            engine.frame();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            micros.push_back(us);
            if (record.kills + record.blocks != before) contactMicros.push_back(us);
        }
        state.PauseTiming();
        state.counters["frames"] = static_cast<double>(micros.size());
        state.counters["kills"] = record.kills;
        state.counters["blocks"] = record.blocks;
        state.counters["items"] = record.itemsGood + record.itemsBad;
        state.counters["doors"] = record.doors;
        root->destroy();
        engine.frame();
        state.ResumeTiming();
    }
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    state.counters["medianUs"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    state.counters["worstUs"] = sorted.empty() ? 0 : sorted.back();
    state.counters["contactWorstUs"] =
        contactMicros.empty() ? 0 : *std::max_element(contactMicros.begin(), contactMicros.end());
}

} // namespace

BENCHMARK(BM_RunnerWorld)->Iterations(3)->Unit(benchmark::kMillisecond);
