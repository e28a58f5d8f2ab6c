#pragma once
#include "engine/platform/App.h"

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

} // namespace vr::test
