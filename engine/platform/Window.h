#pragma once
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace vr {

struct WindowConfig {
    std::string title = "Vital Run";
    int width = 540; // logical size; the drawable may be larger on high-DPI screens
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false; // tests and benchmarks
    // OpenGL ES 3.0 instead of 3.3 core, as phones offer; lets desktops run the ES shader path.
    bool openGlEs = false;
};

// The SDL window with its GL 3.3 core (or ES 3.0) context. One at a time; the renderer finds
// it through current().
class Window {
public:
    explicit Window(const WindowConfig& config);
    Window(const Window&) = delete;
    ~Window();

    // Null when no window is open.
    static Window* current();
    // False (with one error logged) when SDL or the GL context could not be set up.
    bool ok() const { return window_ != nullptr && context_ != nullptr; }

    int width() const;          // logical points
    int height() const;
    int drawableWidth() const;  // pixels
    int drawableHeight() const;
    float pixelScale() const;   // drawable pixels per logical point
    void swap();
    void setTitle(const std::string& title);
    bool vsync() const { return vsync_; }

    // A PNG of the next presented frame; the renderer fulfils it after drawing.
    void requestCapture(std::string path) { capturePath_ = std::move(path); }
    std::optional<std::string> takeCaptureRequest();
    void reportCapture(bool ok) { lastCaptureOk_ = ok; captured_ = true; }
    bool captured() const { return captured_; }
    bool lastCaptureOk() const { return lastCaptureOk_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    bool vsync_ = false;
    std::optional<std::string> capturePath_;
    bool captured_ = false;
    bool lastCaptureOk_ = false;
};

} // namespace vr
