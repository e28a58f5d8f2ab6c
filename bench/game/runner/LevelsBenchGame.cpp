/*
 * Drives the engine frame by frame and turns a battle controller's state changes into one timing
 * record per finished level. The constructor sets the launch options, data directory and
 * preferences before it creates the engine and the launch scene. Frame then picks up a controller
 * through Follow, notes when it starts and reports when it ends. The free functions read process
 * and thread counters and find the level files; UseBenchAssets has to come before CommittedLevels,
 * which searches under the root it sets.
 */
#include "bench/game/runner/LevelsBenchGame.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <unistd.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PrefStore.h"
#include "game/runner/MBattleController.h"
#include "game/util/LaunchOptions.h"

LevelsBenchGame::LevelsBenchGame(int firstLevel, uint32_t seed, vr::App* app) {
    // The process id keeps parallel runs apart, but two games alive at once in one process would
    // share this directory.
    m_Data = std::filesystem::temp_directory_path() / ("vitalrun-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_Data);
    std::filesystem::create_directories(m_Data);
    auto& options = LaunchOptions::instance();
    options = {};
    options.headless = app == nullptr;
    options.autoplay = true;
    // A frame limit, so the game plays on through the result screens as with --frames.
    options.frames = std::numeric_limits<long long>::max();
    options.level = firstLevel;
    options.seed = seed;
    vr::DataPaths::setDataDir(m_Data.string());
    vr::PrefStore::openShared(vr::DataPaths::prefsFile());
    vr::EngineConfig config;
    config.headless = app == nullptr;
    config.seed = seed;
    m_Engine = std::make_unique<vr::Engine>(config);
    if (auto scene = vr::AssetDatabase::instance().load<vr::Template>("Scene/Launch/LaunchScene")) scene->instantiate();
    m_LastEnd = Clock::now();
    m_LastEndCpu = ThreadCpuSeconds();
}

LevelsBenchGame::~LevelsBenchGame() {
    m_Engine->applicationQuit();
    // The engine goes before the save, so preferences changed during its teardown are still
    // written; the directory is removed last.
    m_Engine.reset();
    vr::PrefStore::instance().save();
    std::filesystem::remove_all(m_Data);
}

MBattleController* LevelsBenchGame::playing() const {
    MBattleController* c = m_Controller.get();
    return c && c->GameStarted() && !c->gameEnd() ? c : nullptr;
}

void LevelsBenchGame::Follow() {
    for (MBattleController* c : m_Engine->scene().findObjectsOfType<MBattleController>())
        if (!c->gameEnd()) {
            m_Controller = c;
            m_Started = false;
            return;
        }
}

std::optional<LevelsBenchGame::Level> LevelsBenchGame::Frame(float delta) {
    if (delta > 0)
        m_Engine->frame(delta);
    else
        m_Engine->frame();
    ++m_Frame;
    MBattleController* c = m_Controller.get();
    // Letting go of the controller below makes each end count once.
    if (c && m_Started && c->gameEnd()) {
        const Clock::time_point now = Clock::now();
        Level l;
        l.level = c->level();
        l.mapId = c->mapId();
        l.win = c->runRecord().win;
        // Counted in frames, not summed from delta: 1800 frames give 30 s whatever step was
        // passed.
        l.gameSeconds = double(m_Frame - m_StartFrame) / 60.0;
        l.wallSeconds = std::chrono::duration<double>(now - m_StartWall).count();
        // For the first level this runs from the end of the constructor.
        l.sinceLastEnd = std::chrono::duration<double>(now - m_LastEnd).count();
        m_LastEnd = now;
        const double cpu = ThreadCpuSeconds();
        l.cpuSeconds = cpu - m_StartCpu;
        l.cpuSinceLastEnd = cpu - m_LastEndCpu;
        m_LastEndCpu = cpu;
        m_Controller.reset();
        m_Started = false;
        return l;
    }
    // Looking for the next level walks the scene: every tenth frame will do.
    if (!c || c->gameEnd()) {
        // A level already started when found here is timed from the next call, so its start can be
        // noted some frames late.
        if (m_Frame % 10 == 0) Follow();
        return std::nullopt;
    }
    if (!m_Started && c->GameStarted()) {
        m_Started = true;
        m_StartFrame = m_Frame;
        m_StartWall = Clock::now();
        m_StartCpu = ThreadCpuSeconds();
    }
    return std::nullopt;
}

double ThreadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    // statm counts in pages: 25600 resident pages of 4096 bytes give 100 MB. An unreadable file
    // gives 0.
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double HeapInUseMegabytes() {
    const struct mallinfo2 info = ::mallinfo2();
    // Blocks the allocator maps directly are counted apart from those in its arenas, hence the
    // sum.
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void UseBenchAssets() {
    const char* root = std::getenv("VITALRUN_ASSETS");
    vr::AssetDatabase::instance().setRoot(root && *root ? root : VR_BENCH_ASSETS);
}

std::vector<int> CommittedLevels() {
    std::vector<int> levels;
    const std::filesystem::path dir = vr::AssetDatabase::instance().root() / "Scene/Battle/场景";
    std::error_code ec;
    // With ec, a directory that cannot be opened gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".prefab") continue;
        const std::string stem = entry.path().stem().string();
        int id = 0;
        const auto [end, err] = std::from_chars(stem.data(), stem.data() + stem.size(), id);
        // The whole stem must be a number: "07" gives 7, while "7b" is dropped because parsing
        // stops before the b.
        if (err == std::errc() && end == stem.data() + stem.size() && (id < 90 || id > 99)) levels.push_back(id);
    }
    // Directory order is unspecified, and LevelsBench starts its chain from the front of this
    // list.
    std::sort(levels.begin(), levels.end());
    return levels;
}
