// The app passes SDL's background, minimise and focus events on to the game, between frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "tests/support/CaptureConfig.h"

using namespace vr;

namespace {

// Keeps every pause and focus call in order, so a test can check how many came as well as what
// they said.
class PauseListener : public Component {
    VR_COMPONENT(PauseListener, vr::Component)
public:
    std::vector<bool> heard;
    std::vector<bool> focus;

protected:
    void onApplicationPause(bool paused) override { heard.push_back(paused); }
    void onApplicationFocus(bool focused) override { focus.push_back(focused); }
};

// Puts the event in SDL's queue; the game hears of it when app.run() next takes events from there.
void pushApp(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

void pushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    // The id comes from the window of the current GL context, so an App must be open before this
    // is called.
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
}

TEST(AppPause, TheGameHearsWhenTheAppLeavesAndComesBack) {
    App app(test::captureConfig());
    ASSERT_TRUE(app.ok());
    Engine engine(EngineConfig{.headless = false});
    auto* listener = SceneObject::create("Listener")->addComponent<PauseListener>();
    using Heard = std::vector<bool>;

    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    app.run(engine, 1);
    EXPECT_EQ(listener->heard, Heard{true});
    EXPECT_TRUE(engine.applicationPaused());
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    app.run(engine, 1);
    EXPECT_EQ(listener->heard, (Heard{true, false}));

    // Leaving takes two SDL events, but the game must hear a single pause.
    pushApp(SDL_APP_WILLENTERBACKGROUND);
    pushApp(SDL_APP_DIDENTERBACKGROUND);
    app.run(engine, 1);
    // This event announces the return before it is complete. The frame run after it shows that the
    // game stays paused until SDL_APP_DIDENTERFOREGROUND.
    pushApp(SDL_APP_WILLENTERFOREGROUND);
    app.run(engine, 1);
    EXPECT_EQ(listener->heard, (Heard{true, false, true})) << "paused once, and not back before it is";
    pushApp(SDL_APP_DIDENTERFOREGROUND);
    app.run(engine, 1);
    EXPECT_EQ(listener->heard, (Heard{true, false, true, false}));
    EXPECT_FALSE(engine.applicationPaused());
}

TEST(AppPause, TheGameHearsWhenTheWindowLosesAndRegainsFocus) {
    App app(test::captureConfig());
    ASSERT_TRUE(app.ok());
    Engine engine(EngineConfig{.headless = false});
    auto* listener = SceneObject::create("Listener")->addComponent<PauseListener>();
    using Heard = std::vector<bool>;
    EXPECT_TRUE(engine.applicationFocused());
    // The display gives the new window its focus in its own time: let that arrive first.
    for (int i = 0; i < 5; ++i) {
        // Five rounds of 20 ms give the display at least 100 ms, and running a frame after each
        // wait takes in whatever focus events have come.
        SDL_Delay(20);
        app.run(engine, 1);
    }
    // Forgets those early focus calls, so the lists compared below hold just what the test pushes.
    listener->focus.clear();

    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST); // told twice, heard once
    app.run(engine, 1);
    EXPECT_EQ(listener->focus, Heard{false});
    EXPECT_FALSE(engine.applicationFocused());
    EXPECT_TRUE(listener->heard.empty()) << "another window in front is not the background";
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    app.run(engine, 1);
    EXPECT_EQ(listener->focus, (Heard{false, true}));
    EXPECT_TRUE(engine.applicationFocused());
}

} // namespace
