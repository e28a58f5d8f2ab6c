// Starting many sounds at once, and how many voices the device mixes in real time.
// Run with SDL_AUDIODRIVER=dummy (set here when unset) to measure without a sound card.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "game/res/Audio.h"
#include "game/res/AudioController.h"
#include "game/res/ResourceManager.h"

namespace {

std::unique_ptr<vr::AudioBackend> device() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return vr::SdlAudioBackend::open();
}

// One frame in which 64 battle sounds start through the audio player (pooled sources).
void startSixtyFour(benchmark::State& state, bool onDevice) {
    vr::Engine engine{vr::EngineConfig{}};
    auto* audio = vr::AudioSystem::current();
    if (onDevice) {
        auto d = device();
        if (!d) return state.SkipWithError("no SDL audio driver");
        audio->useBackend(std::move(d));
    }
    AudioController& player = *AudioController::instance();
    std::vector<std::shared_ptr<vr::AudioClip>> clips;
    for (const char* name : Audio::battleSounds) clips.push_back(ResourceManager::LoadBattleSceneAudio(name));
    engine.frame();
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) player.Play(clips[i % clips.size()], vr::Vector3(float(i % 8), 0, float(i / 8)), 0.5f);
        engine.frame();
        state.PauseTiming();
        for (auto& h : std::vector(player.activeList())) player.Stop(h.get());
        engine.frame();
        state.ResumeTiming();
    }
    state.counters["voices"] = 64;
}

void BM_Start64SoundsInOneFrame_Null(benchmark::State& state) { startSixtyFour(state, false); }
void BM_Start64SoundsInOneFrame_Device(benchmark::State& state) { startSixtyFour(state, true); }
BENCHMARK(BM_Start64SoundsInOneFrame_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Start64SoundsInOneFrame_Device)->Unit(benchmark::kMicrosecond);

// N looped voices on the device for a second: the mix callback's cost against the time its
// buffer lasts. Sound drops out once the worst callback approaches the period.
void BM_MixVoices(benchmark::State& state) {
    auto d = device();
    if (!d) return state.SkipWithError("no SDL audio driver");
    auto& mixer = static_cast<vr::SdlAudioBackend&>(*d);
    auto clip = vr::AssetDatabase::instance().load<vr::AudioClip>("Music/pw_battle_01");
    vr::VoiceParams params;
    params.loop = true;
    params.gainLeft = params.gainRight = 0.05f;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            params.pitch = 0.8f + 0.01f * float(i % 40); // resampling on every voice
            mixer.play(*clip, params, 0.1 * i);
        }
        mixer.resetStats();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto s = mixer.stats();
        state.counters["voices"] = double(mixer.liveVoices());
        state.counters["mix_avg_ms"] = s.averageMs;
        state.counters["mix_worst_ms"] = s.worstMs;
        state.counters["period_ms"] = s.periodMs;
        state.counters["load_pct"] = 100.0 * s.averageMs / s.periodMs;
    }
}
BENCHMARK(BM_MixVoices)->Arg(16)->Arg(64)->Arg(127)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
