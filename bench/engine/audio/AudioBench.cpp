// Starting many sounds at once, and how many voices the device mixes in real time.
// Run with SDL_AUDIODRIVER=dummy (set here when unset) to measure without a sound card.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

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

// How the device's mix callback copes with `voices` looped, resampled voices: its cost per
// buffer against the time the buffer lasts. A callback slower than that drops out.
struct MixRun {
    vr::MixStats stats;
    int voices = 0;
    double headroomPct() const { return 100.0 * (1.0 - stats.worstMs / stats.periodMs); }
    bool clean() const { return stats.callbacks > 0 && stats.overruns == 0; }
};

MixRun mix(vr::SdlAudioBackend& mixer, const vr::AudioClip& clip, int voices, std::chrono::milliseconds listen) {
    vr::VoiceParams params;
    params.loop = true;
    params.gainLeft = params.gainRight = 0.05f;
    std::vector<vr::VoiceId> started;
    for (int i = 0; i < voices; ++i) {
        params.pitch = 0.8f + 0.01f * float(i % 40); // resampling on every voice
        if (vr::VoiceId v = mixer.play(clip, params, 0.1 * i)) started.push_back(v);
    }
    mixer.resetStats();
    std::this_thread::sleep_for(listen);
    MixRun run{mixer.stats(), mixer.liveVoices()};
    for (vr::VoiceId v : started) mixer.stop(v);
    return run;
}

struct Device {
    std::unique_ptr<vr::AudioBackend> backend = device();
    std::shared_ptr<vr::AudioClip> clip = vr::AssetDatabase::instance().load<vr::AudioClip>("Music/pw_battle_01");
    vr::SdlAudioBackend* mixer() const { return static_cast<vr::SdlAudioBackend*>(backend.get()); }
};

void report(benchmark::State& state, const MixRun& run) {
    state.counters["voices"] = run.voices;
    state.counters["mix_avg_ms"] = run.stats.averageMs;
    state.counters["mix_worst_ms"] = run.stats.worstMs;
    state.counters["period_ms"] = run.stats.periodMs;
    state.counters["headroom_pct"] = run.headroomPct();
    state.counters["dropouts"] = double(run.stats.overruns);
}

// N voices for a second, N rising to every effect channel.
void BM_MixVoices(benchmark::State& state) {
    Device d;
    if (!d.backend) return state.SkipWithError("no SDL audio driver");
    for (auto _ : state) report(state, mix(*d.mixer(), *d.clip, int(state.range(0)), std::chrono::seconds(1)));
}
BENCHMARK(BM_MixVoices)
    ->Arg(1)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Arg(96)
    ->Arg(vr::SdlAudioBackend::kChannels - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Voices added eight at a time up to the channel cap: how many mix with no drop-out, and the
// headroom left at that count (100 % is an idle mixer, 0 % the edge of a drop-out).
void BM_VoicesWithoutDropouts(benchmark::State& state) {
    Device d;
    if (!d.backend) return state.SkipWithError("no SDL audio driver");
    constexpr int kCap = vr::SdlAudioBackend::kChannels - 1; // channel 0 is the music's
    for (auto _ : state) {
        MixRun best;
        for (int voices = 8;; voices = std::min(kCap, voices + 8)) {
            const MixRun run = mix(*d.mixer(), *d.clip, voices, std::chrono::milliseconds(400));
            if (!run.clean()) break;
            best = run;
            if (voices == kCap) break;
        }
        state.counters["voices_without_dropouts"] = best.voices;
        state.counters["cap"] = kCap;
        state.counters["headroom_pct"] = best.voices ? best.headroomPct() : 0.0;
        // Beyond the cap, at the measured cost per voice (mixing grows about linearly).
        state.counters["voices_fit_estimate"] =
            best.stats.worstMs > 0 ? best.voices * best.stats.periodMs / best.stats.worstMs : 0.0;
    }
}
BENCHMARK(BM_VoicesWithoutDropouts)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
