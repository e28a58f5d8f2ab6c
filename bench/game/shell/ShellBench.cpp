// The profile on a long game: filling it from its stored form and writing it back, with a
// star entry for each of 1,000 levels. Target: both together within 100 µs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/PrefStore.h"
#include "game/shell/Game.h"
#include "game/shell/LocalUserDataStore.h"
#include "game/shell/MGameUser.h"
#include "game/shell/MLocalUserData.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 1000;

// On a real disk (where the game keeps its data) unless VITALRUN_BENCH_DIR says otherwise.
fs::path benchDir() {
    const char* dir = std::getenv("VITALRUN_BENCH_DIR");
    const fs::path base = dir && *dir ? fs::path(dir) : fs::current_path();
    return base / ("vr-shell-bench-" + std::to_string(::getpid()));
}

MLocalUserData LongProfile() {
    MLocalUserData record;
    record.InitTestData();
    record.coin = 123456;
    record.levelStars = std::vector<int32_t>(kLevels, 2);
    record.acquiredPrizes = std::vector<int32_t>(50, 7);
    return record;
}

// A store holding the long profile, with today's login already counted.
class ShellStore {
public:
    ShellStore() : dir_(benchDir()) {
        fs::create_directories(dir_);
        vr::PrefStore::openShared(dir_ / "prefs.sqlite3");
        vr::PrefStore::instance().setString(Game::LocalUserDataKey, LongProfile().ToText());
        GameUser::lastLoginDay(GameUser::DayOfMonth());
    }
    ~ShellStore() {
        vr::PrefStore::openShared(dir_ / "closed.sqlite3");
        fs::remove_all(dir_);
    }

private:
    fs::path dir_;
};

void BM_InitAndUpdateLocalData(benchmark::State& state) {
    const ShellStore store;
    const MLocalUserData record = LongProfile();
    for (auto _ : state) {
        MGameUser user;
        user.Init(record);
        user.UpdateLocalData();
    }
}
BENCHMARK(BM_InitAndUpdateLocalData)->Unit(benchmark::kMicrosecond);

// The start-up path: read and parse the stored text too.
void BM_LoadInitAndUpdateLocalData(benchmark::State& state) {
    const ShellStore store;
    for (auto _ : state) {
        MLocalUserData record;
        LocalUserDataStore::Load(vr::PrefStore::instance(), record);
        MGameUser user;
        user.Init(record);
        user.UpdateLocalData();
    }
}
BENCHMARK(BM_LoadInitAndUpdateLocalData)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
