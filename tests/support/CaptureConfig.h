#pragma once
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/render/Texture.h"

namespace vr::test {

// A window for screenshot tests: as fast as it goes, and a fixed 1/60 s per frame so animations
// and particles land in the same places every run.
inline AppConfig captureConfig() {
    AppConfig config;
    config.targetFrameRate = 0;
    config.window.vsync = false;
    config.fixedFrameDelta = 1.f / 60.f;
    return config;
}

// Runs `frames` frames and returns the last one as drawn (null when the capture failed). The
// file is "vitalrun_<name>.png" in $VR_SCREENSHOT_OUT when set (to keep and look at), else in
// the temp folder.
inline std::shared_ptr<Texture> runAndCapture(App& app, Engine& engine, const std::string& name, int frames = 1) {
    const char* keep = std::getenv("VR_SCREENSHOT_OUT");
    const auto path = (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) /
                      ("vitalrun_" + name + ".png");
    std::filesystem::remove(path);
    if (app.run(engine, frames, path.string()) != frames || !app.screenshotOk()) return nullptr;
    return Texture::loadFile(path);
}

// Draws the scene `build` makes in a width × height window twice, with the desktop GL context and
// with GL ES, and returns both frames keyed by "is ES" (null where no window or capture came).
template <class Build>
std::map<bool, std::shared_ptr<Texture>> captureBothContexts(int width, int height, Build build,
                                                             const std::string& name) {
    std::map<bool, std::shared_ptr<Texture>> frames;
    for (bool es : {false, true}) {
        AppConfig config = captureConfig();
        config.window.width = width;
        config.window.height = height;
        config.window.openGlEs = es;
        App app(config);
        if (!app.ok()) continue;
        Engine engine(EngineConfig{.headless = false});
        build();
        frames[es] = runAndCapture(app, engine, es ? name + "_es" : name);
    }
    return frames;
}

} // namespace vr::test
