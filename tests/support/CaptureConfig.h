#pragma once
#include <cstdlib>
#include <filesystem>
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

} // namespace vr::test
