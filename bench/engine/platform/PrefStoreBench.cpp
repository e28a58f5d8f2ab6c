/*
 * Times single writes at two durability levels, and single reads, on a preference store in a
 * directory of its own. Each benchmark creates the directory, fills the store, loops, and deletes
 * the directory after the store has closed.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/PrefStore.h"

using namespace vr;
namespace fs = std::filesystem;

namespace {

// The store lives where the game's data does by default (a real disk, not tmpfs), unless
// VITALRUN_BENCH_DIR says otherwise.
fs::path benchDir() {
    const char* dir = std::getenv("VITALRUN_BENCH_DIR");
    // A variable set to nothing counts as unset.
    fs::path base = dir && *dir ? fs::path(dir) : fs::current_path();
    // The process id keeps runs at the same time from sharing, or deleting, each other's
    // directory.
    return base / ("vr-prefs-bench-" + std::to_string(::getpid()));
}

void writeOne(benchmark::State& state, PrefStore::Durability durability) {
    const fs::path dir = benchDir();
    fs::create_directories(dir);
    {
        // The inner block closes the store before remove_all() deletes its file.
        PrefStore store(dir / "prefs.sqlite3", durability);
        for (int i = 0; i < 200; ++i) store.setString("key" + std::to_string(i), "some saved value");
        int i = 0;
        // The value goes up each time, so no write repeats the one already stored.
        for (auto _ : state) benchmark::DoNotOptimize(store.setInt("coins", ++i));
    }
    fs::remove_all(dir);
}

void BM_PrefWriteNormal(benchmark::State& state) { writeOne(state, PrefStore::Durability::Normal); }
void BM_PrefWriteFull(benchmark::State& state) { writeOne(state, PrefStore::Durability::Full); }
BENCHMARK(BM_PrefWriteNormal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefWriteFull)->Unit(benchmark::kMicrosecond);

void BM_PrefRead(benchmark::State& state) {
    const fs::path dir = benchDir();
    fs::create_directories(dir);
    {
        PrefStore store(dir / "prefs.sqlite3");
        store.setInt("coins", 5);
        for (auto _ : state) benchmark::DoNotOptimize(store.getInt("coins"));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefRead)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
