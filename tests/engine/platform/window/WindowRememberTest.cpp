// A real window keeps its place, size, fullscreen switch and the volume from one run to the
// next through the preference store; F11 switches fullscreen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/platform/MasterVolume.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/WindowState.h"
#include "tests/support/CaptureConfig.h"

using namespace vr;
namespace fs = std::filesystem;

namespace {

void pressF11() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_F11;
        e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&e);
    }
}

TEST(WindowRemember, TheNextRunOpensTheWindowAsTheLastOneLeftIt) {
    const fs::path dir = fs::temp_directory_path() / ("vr-window-runs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    PrefStore prefs(dir / "prefs.sqlite3");
    AppConfig config = test::captureConfig();
    config.remember = &prefs;
    MasterVolume::set(1.f);
    WindowRect placed{};
    {
        App app(config);
        ASSERT_TRUE(app.ok());
        Engine engine(EngineConfig{.headless = false});
        app.run(engine, 1);
        EXPECT_FALSE(app.window().fullscreen());
        SDL_Window* w = SDL_GL_GetCurrentWindow();
        SDL_SetWindowSize(w, 480, 800);
        SDL_SetWindowPosition(w, 60, 40);
        app.run(engine, 2);
        placed = app.window().windowedRect();
        ASSERT_EQ(placed.width, 480);
        pressF11();
        app.run(engine, 2);
        EXPECT_TRUE(app.window().fullscreen());
        EXPECT_EQ(app.window().windowedRect(), placed) << "fullscreen keeps the windowed place for later";
        MasterVolume::set(0.4f);
    }
    MasterVolume::set(1.f);
    {
        App app(config); // the next run
        ASSERT_TRUE(app.ok());
        EXPECT_TRUE(app.window().fullscreen());
        EXPECT_FLOAT_EQ(MasterVolume::get(), 0.4f);
        Engine engine(EngineConfig{.headless = false});
        pressF11();
        app.run(engine, 2);
        EXPECT_FALSE(app.window().fullscreen());
        // Back out of fullscreen where it was. A bare X server (no window manager, as under Xvfb)
        // now and then trims the height of a window that opened fullscreen, so only the place and
        // width are exact there; the height never grows past what was left.
        const WindowRect back = app.window().windowedRect();
        EXPECT_EQ(back.x, placed.x);
        EXPECT_EQ(back.y, placed.y);
        EXPECT_EQ(back.width, placed.width);
        EXPECT_GT(back.height, 0);
        EXPECT_LE(back.height, placed.height);
    }
    EXPECT_FALSE(WindowState::load(prefs).fullscreen);
    MasterVolume::set(1.f);
    fs::remove_all(dir);
}

} // namespace
