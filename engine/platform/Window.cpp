/*
 * Opens the one SDL window with its GL context and tracks where it sits on the desktop. The
 * constructor picks a place, tries a multisampled context and then a plain one, and sets g_window
 * only once window and context exist; the destructor cleans up only for that registered window.
 * After a failed start both pointers stay null, which the size, swap, title and fullscreen calls
 * accept. windowed_ keeps the last windowed place so that leaving fullscreen can restore it.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace vr {
namespace {
Window* g_window = nullptr;
// The header repeats SDL's value without including SDL; the build stops if the two differ.
static_assert(Window::kCentered == SDL_WINDOWPOS_CENTERED);

// How much of a window's top edge must lie on a display for it to be found and dragged.
constexpr int kGrabWidth = 96;
constexpr int kGrabHeight = 32;

// Length shared by two ranges, 0 when they are apart: 0..540 and 500..1500 share 40.
int overlap(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0)); }

// On a 1920 by 1080 display at 0,0, a 540-wide window at x = 1800 shows 120 points and passes; at
// x = 1850 it shows 70 and fails. The strip must fit in full height, so y = -1 fails too.
bool grabbable(const WindowRect& w, const WindowRect& display) {
    const int strip = std::min(w.height, kGrabHeight);
    return overlap(w.x, w.x + w.width, display.x, display.x + display.width) >= std::min(w.width, kGrabWidth) &&
           overlap(w.y, w.y + strip, display.y, display.y + display.height) >= strip;
}

void setGlAttributes(bool es, int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}
} // namespace

Window::Window(const WindowConfig& config) {
    if (g_window) {
        Log::error("A second window was requested; only one is supported");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::error(std::string("Cannot start SDL video: ") + SDL_GetError());
        return;
    }
    // Comes after SDL's start, since displays() finds none before it.
    const WindowRect at = place(config, displays());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Smooth edges where the driver can; plain buffers otherwise.
    for (int samples : {4, 0}) {
        // SDL applies these when it creates the window, so each try needs a new window, not just a
        // new context.
        setGlAttributes(config.openGlEs, samples);
        window_ = SDL_CreateWindow(config.title.c_str(), at.x, at.y, at.width, at.height, flags);
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_ || !context_) {
        Log::error(std::string("Cannot open a window with an OpenGL ") + (config.openGlEs ? "ES 3.0" : "3.3 core") +
                   " context: " + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Records what the driver granted, not what was asked.
    vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    g_window = this;
    // Read back from SDL, as `at` may hold kCentered instead of real coordinates, and before
    // fullscreen replaces them.
    windowed_ = windowedRect();
    if (config.fullscreen) setFullscreen(true);
}

Window::~Window() {
    // A window that failed to open has nothing left to release, and must not close the registered
    // one.
    if (g_window != this) return;
    g_window = nullptr;
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

Window* Window::current() { return g_window; }

int Window::width() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return h;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

float Window::pixelScale() const {
    const int w = width();
    // 540 points drawn on 1080 pixels give 2; the test avoids dividing by zero without a window.
    return w > 0 ? float(drawableWidth()) / float(w) : 1.f;
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

bool Window::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (on) windowed_ = windowedRect();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("Cannot switch fullscreen ") + (on ? "on" : "off") + ": " + SDL_GetError());
        return;
    }
    if (on) return;
    // Not every window manager gives the old size back, above all to a window that opened fullscreen.
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

WindowRect Window::windowedRect() const {
    // In fullscreen SDL would report the display's size, which must not replace the windowed one.
    if (!window_ || fullscreen()) return windowed_;
    WindowRect r;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.width, &r.height);
    return r;
}

std::vector<WindowRect> Window::displays() {
    std::vector<WindowRect> out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        // Usable bounds leave out taskbars and docks; the full bounds serve where SDL cannot tell
        // them.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

WindowRect Window::place(const WindowConfig& config, std::span<const WindowRect> displays) {
    WindowRect r{kCentered, kCentered, std::max(1, config.width), std::max(1, config.height)};
    const WindowRect* on = displays.empty() ? nullptr : &displays.front();
    if (config.position) {
        const WindowRect asked{config.position->x, config.position->y, r.width, r.height};
        auto it = std::find_if(displays.begin(), displays.end(), [&](const WindowRect& d) { return grabbable(asked, d); });
        if (it != displays.end()) {
            r = asked;
            // The display that holds the position now sets the size limit, not the primary one.
            on = &*it;
        }
    }
    if (on) {
        r.width = std::min(r.width, std::max(1, on->width));
        r.height = std::min(r.height, std::max(1, on->height));
    }
    return r;
}

std::optional<std::string> Window::takeCaptureRequest() {
    auto path = std::move(capturePath_);
    // Moving from an optional leaves it engaged, so without the reset the same request would be
    // taken again.
    capturePath_.reset();
    return path;
}

} // namespace vr
