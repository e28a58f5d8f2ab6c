// What the desktop window keeps between runs, read back from the preference store, and where
// a window opens among the displays there are now.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/platform/PrefStore.h"
#include "engine/platform/WindowState.h"

using namespace vr;
namespace fs = std::filesystem;

namespace {

// Gives each test an open store in a directory of its own. The store is held by pointer so that a
// test can replace it and read the file through a fresh one.
class WindowStateTest : public ::testing::Test {
protected:
    WindowStateTest() {
        static int counter = 0;
        dir = fs::temp_directory_path() / ("vr-window-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(dir);
        prefs = std::make_unique<PrefStore>(dir / "prefs.sqlite3");
    }
    ~WindowStateTest() override {
        // Closes the store before its directory goes. Left to the member's own destructor, that
        // would happen only after this body, with the file still open during the removal.
        prefs.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<PrefStore> prefs;
};

TEST_F(WindowStateTest, WhatIsSavedComesBackInAFreshStore) {
    EXPECT_EQ(WindowState::load(*prefs), WindowState{}) << "a first run has nothing stored";
    // A negative x is a valid place: displays left of the primary one have negative coordinates.
    const WindowState saved{WindowPoint{-300, 40}, 720, 1280, true, 0.35f};
    saved.save(*prefs);
    // The new store is built before the assignment releases the old one, so both have the file
    // open for a moment and the new one must already see what save() wrote.
    prefs = std::make_unique<PrefStore>(dir / "prefs.sqlite3");
    EXPECT_EQ(WindowState::load(*prefs), saved);

    WindowConfig config;
    WindowState::load(*prefs).applyTo(config);
    EXPECT_EQ(config.position, (WindowPoint{-300, 40}));
    EXPECT_EQ(config.width, 720);
    EXPECT_EQ(config.height, 1280);
    EXPECT_TRUE(config.fullscreen);
}

// One kind of damage. store writes raw preference values, going around WindowState::save(), and
// want is what load() must make of them.
struct BadValue {
    const char* what;
    void (*store)(PrefStore&);
    WindowState want;
};

TEST_F(WindowStateTest, DamagedValuesReadAsTheDefaults) {
    // Width and height stand or fall together: 600 by 999999 keeps neither, and an x without a y
    // gives no position. A volume out of range moves to the nearest end, 4 to 1 and -1 to 0, but
    // NaN has no nearest end and gives the default. Fields not named in an expected state keep
    // their defaults.
    const BadValue cases[] = {
        {"no size", [](PrefStore& p) { p.setInt("WindowWidth", 0); p.setInt("WindowHeight", 0); }, {}},
        {"a negative side", [](PrefStore& p) { p.setInt("WindowWidth", -5); p.setInt("WindowHeight", 900); }, {}},
        {"a side beyond any display", [](PrefStore& p) { p.setInt("WindowWidth", 600); p.setInt("WindowHeight", 999999); }, {}},
        {"a size in text", [](PrefStore& p) { p.setString("WindowWidth", "wide"); p.setInt("WindowHeight", 900); }, {}},
        {"half a position", [](PrefStore& p) { p.setInt("WindowX", 10); }, {}},
        {"a volume that is no number", [](PrefStore& p) { p.setFloat("MasterVolume", NAN); }, {}},
        {"a volume too loud", [](PrefStore& p) { p.setFloat("MasterVolume", 4.f); }, {.volume = 1.f}},
        {"a volume below silence", [](PrefStore& p) { p.setFloat("MasterVolume", -1.f); }, {.volume = 0.f}},
        {"fullscreen as any number", [](PrefStore& p) { p.setInt("WindowFullscreen", 7); }, {.fullscreen = true}},
    };
    for (const BadValue& c : cases) {
        // Without this the damage of one row would carry over into the next.
        prefs->deleteAll();
        c.store(*prefs);
        EXPECT_EQ(WindowState::load(*prefs), c.want) << c.what;
    }
    WindowConfig config; // a state without a size keeps the window's default
    WindowState{}.applyTo(config);
    EXPECT_EQ(config.width, 540);
    EXPECT_EQ(config.height, 960);
    EXPECT_FALSE(config.position);
}

// position is the remembered top-left corner, empty when there is none. In want, kCentered for x
// and y leaves the place to SDL.
struct PlaceCase {
    const char* what;
    std::optional<WindowPoint> position;
    int width, height;
    WindowRect want;
};

TEST(WindowPlace, AWindowOffEveryDisplayComesBackOnThePrimaryOne) {
    const int c = Window::kCentered;
    // The primary display, and a smaller one to its left.
    const std::vector<WindowRect> displays = {{0, 0, 1920, 1050}, {-1280, 200, 1280, 800}};
    // The second display covers x from -1280 to 0 and is 800 high, so a window at -1200 stays
    // there with its height cut from 960 to 800. At x 1900 just 20 of 540 columns would show on
    // the primary, too few to keep the place. At y 1000 the top 50 rows still show above 1050,
    // enough to grab the window, so it stays.
    const PlaceCase cases[] = {
        {"no place yet", std::nullopt, 540, 960, {c, c, 540, 960}},
        {"on the primary", WindowPoint{100, 50}, 540, 960, {100, 50, 540, 960}},
        {"on the second, made to fit it", WindowPoint{-1200, 220}, 540, 960, {-1200, 220, 540, 800}},
        {"its display unplugged", WindowPoint{2500, 100}, 540, 960, {c, c, 540, 960}},
        {"above every display", WindowPoint{100, -2000}, 540, 960, {c, c, 540, 960}},
        {"only a sliver of its top on screen", WindowPoint{1900, 10}, 540, 960, {c, c, 540, 960}},
        {"its top edge hidden above the screen", WindowPoint{100, -20}, 540, 960, {c, c, 540, 960}},
        {"hanging off the bottom, still grabbable", WindowPoint{100, 1000}, 540, 960, {100, 1000, 540, 960}},
        {"bigger than the primary", std::nullopt, 4000, 3000, {c, c, 1920, 1050}},
    };
    for (const PlaceCase& pc : cases) {
        WindowConfig config;
        config.position = pc.position;
        config.width = pc.width;
        config.height = pc.height;
        EXPECT_EQ(Window::place(config, displays), pc.want) << pc.what;
    }
    // Without displays there is nothing to check the position against, so 5000, 5000 is dropped
    // while the default size stays.
    WindowConfig anywhere;
    anywhere.position = WindowPoint{5000, 5000};
    EXPECT_EQ(Window::place(anywhere, {}), (WindowRect{c, c, 540, 960})) << "no displays known: SDL centres it";
}

} // namespace
