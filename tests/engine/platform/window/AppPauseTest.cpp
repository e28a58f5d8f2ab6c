// The app passes SDL's background and minimise events on to the game, between frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "tests/support/CaptureConfig.h"

using namespace vr;

namespace {

class PauseListener : public Component {
    VR_COMPONENT(PauseListener, vr::Component)
public:
    std::vector<bool> heard;

protected:
    void onApplicationPause(bool paused) override { heard.push_back(paused); }
};

void pushApp(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

void pushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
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

    pushApp(SDL_APP_WILLENTERBACKGROUND);
    pushApp(SDL_APP_DIDENTERBACKGROUND);
    app.run(engine, 1);
    pushApp(SDL_APP_WILLENTERFOREGROUND);
    app.run(engine, 1);
    EXPECT_EQ(listener->heard, (Heard{true, false, true})) << "paused once, and not back before it is";
    pushApp(SDL_APP_DIDENTERFOREGROUND);
    app.run(engine, 1);
    EXPECT_EQ(listener->heard, (Heard{true, false, true, false}));
    EXPECT_FALSE(engine.applicationPaused());
}

} // namespace
