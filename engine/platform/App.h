#pragma once
#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace vr {

class Engine;
class PrefStore;

struct AppConfig {
    WindowConfig window;
    // Frames per second when vsync is off or faster; Time::targetFrameRate() wins when set.
    int targetFrameRate = 60;
    // > 0: every frame advances the game by exactly this much (reproducible captures and
    // tests); 0: by the measured frame time.
    float fixedFrameDelta = 0.f;
    // Set: the window opens where, as big and as fullscreen as it was when a run last ended
    // (the volume too), and the app stores it there again as it closes (WindowState).
    PrefStore* remember = nullptr;
};

// Window mode: opens the window, pumps input, runs engine frames at the target rate until the
// window closes, Escape-quit is requested (engine.requestQuit()), or `frames` have run. Screen
// sleep follows Screen::keepAwake(); going to the background and focus changes reach the
// engine's components; F11 switches fullscreen.
class App {
public:
    explicit App(AppConfig config = {});
    App(const App&) = delete;
    ~App();

    bool ok() const { return window_ && window_->ok(); }
    Window& window() { return *window_; }

    // frames <= 0: until quit. A non-empty screenshotPath writes the last frame as PNG.
    // Returns the number of frames run; screenshotOk() tells whether the PNG was written.
    long long run(Engine& engine, long long frames = 0, const std::string& screenshotPath = {});
    bool screenshotOk() const { return screenshotOk_; }

private:
    static constexpr int kBackgroundFrameRate = 10;
    static AppConfig remembered(AppConfig config);
    void pace(double frameStartSeconds, int fps) const;

    AppConfig config_;
    std::unique_ptr<Window> window_;
    bool screenshotOk_ = false;
};

} // namespace vr
