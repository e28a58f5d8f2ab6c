#include <iostream>
#include <unistd.h>

#include "app/CommandLine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PrefStore.h"
#include "game/util/AppBuildInfo.h"
#include "game/util/LaunchOptions.h"

namespace {

constexpr long long kDefaultHeadlessFrames = 600;
// A bot's run without a frame limit ends at its first result screen; a stuck one ends here
// (20 minutes of game time).
constexpr long long kAutoplayFrameCap = 72000;
constexpr const char* kLaunchScene = "Scene/Launch/LaunchScene";

// Set when the run ended asking to start again (a new language shows after a restart).
bool g_restart = false;

void printReport(vr::Engine& engine, const CommandLine& cl) {
    nlohmann::json out = engine.report();
    out["frames"] = vr::Time::frameCount();
    if (!cl.scene.empty()) out["scene"] = cl.scene;
    out["seed"] = cl.seed;
    out["errors"] = vr::Log::errorCount();
    std::cout << out.dump() << std::endl;
}

// Builds the engine, loads the scene as its whole content, plays it with `play` (which returns
// the exit code), and prints the closing report either way.
template <class Play>
int playScene(const CommandLine& cl, Play&& play) {
    vr::EngineConfig config;
    config.headless = cl.headless;
    config.seed = cl.seed;
    vr::Engine engine(config);
    auto scene = vr::AssetDatabase::instance().load<vr::Template>(cl.scene);
    int code = 1;
    if (scene) {
        scene->instantiate();
        code = play(engine);
        engine.applicationQuit(); // the game saves and writes what it did into the report
    } else {
        engine.report()["error"] = "scene not found or unreadable: " + cl.scene;
    }
    printReport(engine, cl);
    g_restart = engine.report().contains("restart");
    return code;
}

// Headless: null backends, a fixed frame delta, a fixed number of frames.
int runHeadless(const CommandLine& cl) {
    return playScene(cl, [&](vr::Engine& engine) {
        const long long frames = cl.frames >= 0 ? cl.frames : cl.autoplay ? kAutoplayFrameCap : kDefaultHeadlessFrames;
        for (long long i = 0; i < frames && !engine.quitRequested(); ++i) engine.frame();
        return 0;
    });
}

// Window: the renderer draws, the frame loop follows the display.
int runWindow(const CommandLine& cl) {
    vr::AppConfig appConfig;
    if (cl.windowWidth > 0) {
        appConfig.window.width = cl.windowWidth;
        appConfig.window.height = cl.windowHeight;
    }
    // The window opens as the player left it; a one-off size or a screenshot leaves that be.
    if (cl.windowWidth == 0 && cl.screenshot.empty()) appConfig.remember = &vr::PrefStore::instance();
    // A screenshot run steps time like a headless one, so the same frame comes out every time.
    if (!cl.screenshot.empty()) appConfig.fixedFrameDelta = 1.f / 60.f;
    vr::App app(appConfig); // before the engine: the renderer needs the window's GL context
    if (!app.ok()) {
        std::cerr << "vitalrun: no window could be opened (try --headless)\n";
        return 1;
    }
    return playScene(cl, [&](vr::Engine& engine) {
        app.run(engine, cl.frames > 0 ? cl.frames : 0, cl.screenshot);
        return !cl.screenshot.empty() && !app.screenshotOk() ? 1 : 0;
    });
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto cl = CommandLine::parse(argc, argv, error);
    if (!cl) {
        std::cerr << "vitalrun: " << error << "\n" << CommandLine::usage();
        return 2;
    }
    if (cl->help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    if (cl->version) {
        std::cout << "Vital Run " << AppBuildInfo::appVersionString() << " (build " << AppBuildInfo::appBuildString()
                  << ")\n";
        return 0;
    }
    // Without a scene the game itself starts; --scene opens a demo or a test scene instead.
    if (cl->scene.empty()) cl->scene = kLaunchScene;
    auto& options = LaunchOptions::instance();
    options.headless = cl->headless;
    options.autoplay = cl->autoplay;
    options.autoplayIdle = cl->autoplayIdle;
    options.autoplayBad = cl->autoplayBad;
    options.frames = cl->frames;
    options.level = cl->level;
    options.seed = cl->seed;
    options.adOutcome = cl->adOutcome;
    options.windowWidth = cl->windowWidth;
    options.windowHeight = cl->windowHeight;
    vr::DataPaths::setDataDir(cl->dataDir);
    vr::PrefStore::openShared(vr::DataPaths::prefsFile());
    const int code = cl->headless ? runHeadless(*cl) : runWindow(*cl);
    vr::PrefStore::instance().save(); // fold the journal back in on the way out
    // A headless run only reports the restart; a window run starts again with its own flags.
    if (g_restart && !cl->headless) {
        ::execv("/proc/self/exe", argv);
        std::cerr << "vitalrun: could not restart\n";
    }
    return code;
}
