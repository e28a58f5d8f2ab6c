/*
 * Holds the game window for the length of a run and drives the frame loop: drain SDL events into
 * Input and AppLifecycle, run an engine frame, swap, then sleep off the spare time. Remembered
 * window state is loaded before the window opens and saved in the destructor while the window
 * still exists. Input is a shared singleton, so it is reset at both ends of the app's life.
 */
#include "engine/platform/App.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Input.h"
#include "engine/platform/MasterVolume.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowState.h"

namespace vr {

// config_ is declared before window_, so remembered() has already adjusted the window settings
// when the window is built from them.
App::App(AppConfig config)
    : config_(remembered(std::move(config))), window_(std::make_unique<Window>(config_.window)) {
    if (!window_->ok()) return;
    Screen::apply();
    Input::instance().reset();
    SDL_GameControllerEventState(SDL_ENABLE);
}

App::~App() {
    if (config_.remember && ok()) WindowState::of(*window_).save(*config_.remember);
    Input::instance().reset();
    if (window_ && window_->ok()) SDL_EnableScreenSaver(); // the desktop's own setting again
}

AppConfig App::remembered(AppConfig config) {
    if (config.remember) {
        const WindowState state = WindowState::load(*config.remember);
        state.applyTo(config.window);
        MasterVolume::set(state.volume);
    }
    return config;
}

long long App::run(Engine& engine, long long frames, const std::string& screenshotPath) {
    screenshotOk_ = false;
    if (!ok()) {
        Log::error("The game window is not open; nothing to run");
        return 0;
    }
    Input& input = Input::instance();
    long long done = 0;
    while (frames <= 0 || done < frames) {
        // Taken before the events are drained, so the time spent on them counts towards the frame
        // in pace().
        const double frameStart = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
        SDL_Event ev; // the engine closes each frame's input at its end
        while (SDL_PollEvent(&ev)) {
            input.process(ev, window_->drawableWidth(), window_->drawableHeight(), window_->pixelScale());
            AppLifecycle::deliver(ev, engine);
        }
        // Leaves before the engine frame, so this pass is not counted; a quit asked of the engine
        // is seen after ++done and is.
        if (input.quitRequested()) break;
        if (Input::getKeyDown(Key::F11)) window_->toggleFullscreen();
        // With frames = 3 this is true when done is 2.
        const bool last = frames > 0 && done + 1 == frames;
        if (last && !screenshotPath.empty()) window_->requestCapture(screenshotPath);
        if (config_.fixedFrameDelta > 0) engine.frame(config_.fixedFrameDelta);
        else engine.frame();
        window_->swap();
        ++done;
        if (engine.quitRequested()) break;
        const int fps = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : config_.targetFrameRate;
        // Away in the background nobody sees the frames: keep the game ticking, gently.
        const bool slowDown = engine.applicationPaused() && (fps <= 0 || fps > kBackgroundFrameRate);
        pace(frameStart, slowDown ? kBackgroundFrameRate : fps);
    }
    if (!screenshotPath.empty()) {
        screenshotOk_ = window_->captured() && window_->lastCaptureOk();
        if (!window_->captured()) Log::error("Screenshot \"" + screenshotPath + "\" not written: the run ended early");
    }
    // A quit left standing would end the next run() before its first frame.
    input.clearQuit();
    return done;
}

void App::pace(double frameStartSeconds, int fps) const {
    // Vsync already holds us to the display; sleep only when we would run faster than asked.
    if (fps <= 0) return;
    const double target = 1.0 / double(fps);
    const double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    const double left = target - (now - frameStartSeconds);
    // At 60 fps a frame that took 10 ms has about 6.67 ms left; the cast cuts that to a 6 ms
    // delay.
    if (left > 0.001) SDL_Delay(Uint32(left * 1000.0));
}

} // namespace vr
