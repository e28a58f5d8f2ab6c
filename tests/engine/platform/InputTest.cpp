/*
 * Feeds hand-built SDL events into the shared Input instance and checks the pointer events, keys
 * and buttons it reports. The fixture's helpers fill in an SDL_Event and hand it over with one
 * fixed drawable size and scale, so no window and no SDL event queue take part. What is sent
 * gathers in the singleton until beginFrame() starts the next frame, so a test plays its frames by
 * hand. That state outlives a test, which is why the fixture resets it both before and after.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/Input.h"

using namespace vr;

namespace {

// A 540x960 drawable shown in a window of half the size (a 2x high-DPI screen).
constexpr int kW = 540, kH = 960;
// Mouse coordinates arrive in window units and are multiplied by this. Finger coordinates are
// fractions of the drawable, so the scale plays no part in them.
constexpr float kScale = 2.f;

class InputTest : public ::testing::Test {
protected:
    InputTest() { input.reset(); }
    ~InputTest() override { input.reset(); }
    void send(const SDL_Event& e) { input.process(e, kW, kH, kScale); }
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events keep x and y in different members of the SDL_Event union, so
        // the type decides which ones to fill.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        send(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    // Bound before the constructor body runs, so reset() can already be called there.
    Input& input = Input::instance();
};

TEST_F(InputTest, MouseDragBecomesPointerEventsInBottomLeftPixels) {
    mouse(SDL_MOUSEMOTION, 10, 10); // hover: no pointer event
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    mouse(SDL_MOUSEMOTION, 110, 40);
    mouse(SDL_MOUSEBUTTONUP, 110, 40);
    const auto& ev = Input::pointerEvents();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].id, kMouseLeft);
    EXPECT_EQ(ev[0].phase, PointerPhase::Down);
    // SDL counts y downwards from the top: 100 * 2 = 200 across, and 960 - 50 * 2 = 860 up from
    // the bottom.
    EXPECT_EQ(ev[0].position, Vector2(200, 860));
    EXPECT_EQ(ev[1].phase, PointerPhase::Move);
    // Ten window units right and ten up (y from 50 to 40) give +20 on both axes after scaling and
    // flipping.
    EXPECT_EQ(ev[1].delta, Vector2(20, 20));
    EXPECT_EQ(ev[2].phase, PointerPhase::Up);
    EXPECT_EQ(Input::mousePosition(), Vector2(220, 880));
    // Press and release fell in the same frame, and both edges stay visible until beginFrame(), so
    // a quick click is not lost.
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    input.beginFrame();
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_FALSE(Input::getMouseButtonDown(0));
}

TEST_F(InputTest, RightButtonHasItsOwnPointerId) {
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT);
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].id, kMouseRight);
    // The engine's button index for right is 1, while SDL_BUTTON_RIGHT is 3.
    EXPECT_TRUE(Input::getMouseButton(1));
}

TEST_F(InputTest, TouchesGetTheLowestFreeFingerNumbers) {
    finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 7002, 0.1f, 0.9f);
    finger(SDL_FINGERUP, 7001, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 7003, 0.2f, 0.2f); // takes number 0 again
    const auto& ev = Input::pointerEvents();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].id, 0);
    EXPECT_TRUE(ev[0].touch);
    // 0.5 * 540 = 270 across, and (1 - 0.25) * 960 = 720 from the bottom.
    EXPECT_EQ(ev[0].position, Vector2(270, 720));
    EXPECT_EQ(ev[1].id, 1);
    EXPECT_EQ(ev[3].id, 0);
    // The touch that ended stays listed for this frame only.
    input.beginFrame();
    EXPECT_EQ(Input::touchCount(), 2);
    finger(SDL_FINGERMOTION, 7002, 0.2f, 0.9f);
    EXPECT_EQ(Input::pointerEvents()[0].id, 1);
    // From 0.1 to 0.2 of the width is 0.1 * 540 = 54 pixels. The previous position has to survive
    // beginFrame() for this delta to come out.
    EXPECT_EQ(Input::pointerEvents()[0].delta, Vector2(54, 0));
}

TEST_F(InputTest, MovesAndReleasesWithoutAPressAreIgnored) {
    finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 9, 0.5f, 0.5f);
    mouse(SDL_MOUSEBUTTONUP, 3, 3);
    EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(InputTest, KeysHaveEdgesAndRepeatIsNotANewPress) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_s;
    send(e);
    send(e); // auto-repeat
    EXPECT_TRUE(Input::getKey(Key::S));
    EXPECT_TRUE(Input::getKeyDown(Key::S));
    // A new frame ends the press edge but leaves the key held.
    input.beginFrame();
    EXPECT_TRUE(Input::getKey(Key::S));
    EXPECT_FALSE(Input::getKeyDown(Key::S));
    e.type = SDL_KEYUP;
    send(e);
    EXPECT_TRUE(Input::getKeyUp(Key::S));
    EXPECT_FALSE(Input::getKey(Key::S));
    // The phone's back button reads as Escape.
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    send(e);
    EXPECT_TRUE(Input::getKeyDown(Key::Escape));
}

TEST_F(InputTest, LosingFocusCancelsWhatIsHeld) {
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    // Clears the Down event of the press, so the one event counted below is the Cancel.
    input.beginFrame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(e);
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].phase, PointerPhase::Cancel);
    EXPECT_FALSE(Input::getMouseButton(0));
}

TEST_F(InputTest, QuitAndGamepadWithoutAPad) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    send(e);
    EXPECT_TRUE(input.quitRequested());
    EXPECT_FALSE(Input::gamepadConnected());
    EXPECT_FALSE(Input::rumble(0.5f, 0.5f, 100));
}

} // namespace
