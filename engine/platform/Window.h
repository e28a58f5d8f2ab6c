#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Window;

namespace vr {

// A place on the desktop, in points, y down from the primary display's top-left.
struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

struct WindowPoint {
    int x = 0, y = 0;
    bool operator==(const WindowPoint&) const = default;
};

struct WindowConfig {
    std::string title = "Vital Run";
    int width = 540; // logical size; the drawable may be larger on high-DPI screens
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false; // tests and benchmarks
    // OpenGL ES 3.0 instead of 3.3 core, as phones offer; lets desktops run the ES shader path.
    bool openGlEs = false;
    // The window's top-left corner; unset: centred on the primary display.
    std::optional<WindowPoint> position;
    bool fullscreen = false; // over the whole display, at its own resolution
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

    bool fullscreen() const;
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    // Where the window sits and its size when not fullscreen: what the next run reopens.
    WindowRect windowedRect() const;

    // The usable area of each display, the primary first; empty without a video driver.
    static std::vector<WindowRect> displays();
    // Where a window of `config` opens among `displays`: at its position while that keeps
    // enough of its top edge on a display to be grabbed, else centred on the primary display
    // (x and y kCentered); no bigger than that display.
    static constexpr int kCentered = 0x2FFF0000; // SDL's "centred on the primary display"
    static WindowRect place(const WindowConfig& config, std::span<const WindowRect> displays);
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
    WindowRect windowed_; // kept while fullscreen
    std::optional<std::string> capturePath_;
    bool captured_ = false;
    bool lastCaptureOk_ = false;
};

} // namespace vr
