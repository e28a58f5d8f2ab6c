// The pad as the game reads it, driven by injection: sticks through their dead zone, button
// edges, and what a disconnect or a lost focus leaves behind.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/platform/Input.h"

using namespace vr;

namespace {

class GamepadStateTest : public ::testing::Test {
protected:
    GamepadStateTest() {
        input.reset();
        input.injectGamepadConnected(true);
        input.beginFrame();
    }
    ~GamepadStateTest() override { input.reset(); }
    Input& input = Input::instance();
};

struct StickCase {
    float rawX, rawY;   // as the hardware reports (+y down)
    float wantX, wantY; // as the game reads (+y up)
};

TEST_F(GamepadStateTest, SticksIgnoreDriftAndRiseToFullTiltAlongTheirDirection) {
    const StickCase cases[] = {
        {0.f, 0.f, 0.f, 0.f},
        {0.1f, 0.f, 0.f, 0.f},      // drift
        {0.15f, -0.12f, 0.f, 0.f},  // round dead zone: 0.19 of tilt in all
        {0.2f, 0.f, 0.f, 0.f},      // its edge
        {0.6f, 0.f, 0.5f, 0.f},     // halfway from the edge to full
        {1.f, 0.f, 1.f, 0.f},
        {-1.f, 0.f, -1.f, 0.f},
        {0.f, -1.f, 0.f, 1.f},      // pushed away reads up
        {0.f, 0.6f, 0.f, -0.5f},
        {0.3f, -0.4f, 0.225f, 0.3f}, // tilt 0.5 keeps its direction
        {0.8f, 0.8f, 0.7071f, -0.7071f}, // a corner beyond full tilt reads as full
        {3.f, 0.f, 1.f, 0.f},       // out of range is held to it
        {NAN, 0.f, 0.f, 0.f},
    };
    for (const StickCase& c : cases) {
        for (auto [x, y] : {std::pair(GamepadAxis::LeftX, GamepadAxis::LeftY), std::pair(GamepadAxis::RightX, GamepadAxis::RightY)}) {
            input.injectGamepadAxis(x, c.rawX);
            input.injectGamepadAxis(y, c.rawY);
            EXPECT_NEAR(Input::gamepadAxis(x), c.wantX, 1e-3f) << c.rawX << ", " << c.rawY;
            EXPECT_NEAR(Input::gamepadAxis(y), c.wantY, 1e-3f) << c.rawX << ", " << c.rawY;
        }
        EXPECT_NEAR(Input::gamepadLeftStick().x, c.wantX, 1e-3f);
        EXPECT_NEAR(Input::gamepadLeftStick().y, c.wantY, 1e-3f);
    }
}

TEST_F(GamepadStateTest, TriggersHaveTheirOwnDeadZone) {
    const std::pair<float, float> cases[] = {{0.f, 0.f}, {0.05f, 0.f}, {0.1f, 0.f}, {0.55f, 0.5f}, {1.f, 1.f}, {-1.f, 0.f}};
    for (auto [raw, want] : cases) {
        input.injectGamepadAxis(GamepadAxis::RightTrigger, raw);
        EXPECT_NEAR(Input::gamepadAxis(GamepadAxis::RightTrigger), want, 1e-4f) << raw;
        EXPECT_EQ(Input::gamepadAxis(GamepadAxis::LeftTrigger), 0.f);
    }
}

TEST_F(GamepadStateTest, ButtonsHaveDownHeldAndUpEdges) {
    input.injectGamepadButton(GamepadButton::South, true);
    input.injectGamepadButton(GamepadButton::South, true); // a repeat is not a new press
    EXPECT_TRUE(Input::getGamepadButtonDown(GamepadButton::South));
    EXPECT_TRUE(Input::getGamepadButton(GamepadButton::South));
    EXPECT_FALSE(Input::getGamepadButton(GamepadButton::East));
    input.beginFrame();
    EXPECT_FALSE(Input::getGamepadButtonDown(GamepadButton::South));
    EXPECT_TRUE(Input::getGamepadButton(GamepadButton::South));
    input.injectGamepadButton(GamepadButton::South, false);
    EXPECT_TRUE(Input::getGamepadButtonUp(GamepadButton::South));
    EXPECT_FALSE(Input::getGamepadButton(GamepadButton::South));
    input.beginFrame();
    EXPECT_FALSE(Input::getGamepadButtonUp(GamepadButton::South));

    // A tap inside one frame is seen as both edges.
    input.injectGamepadButton(GamepadButton::Start, true);
    input.injectGamepadButton(GamepadButton::Start, false);
    EXPECT_TRUE(Input::getGamepadButtonDown(GamepadButton::Start));
    EXPECT_TRUE(Input::getGamepadButtonUp(GamepadButton::Start));
    EXPECT_FALSE(Input::getGamepadButton(GamepadButton::Start));
    EXPECT_FALSE(Input::getGamepadButton(GamepadButton::Count));
}

TEST_F(GamepadStateTest, UnpluggingReleasesEverythingAndReadsNothingUntilItIsBack) {
    EXPECT_TRUE(Input::gamepadConnected());
    input.injectGamepadButton(GamepadButton::South, true);
    input.injectGamepadAxis(GamepadAxis::LeftX, 1.f);
    input.beginFrame();

    input.injectGamepadConnected(false);
    EXPECT_FALSE(Input::gamepadConnected());
    EXPECT_TRUE(Input::gamepadDisconnectedThisFrame());
    EXPECT_TRUE(Input::getGamepadButtonUp(GamepadButton::South)) << "a held button lets go";
    EXPECT_FALSE(Input::getGamepadButton(GamepadButton::South));
    EXPECT_EQ(Input::gamepadAxis(GamepadAxis::LeftX), 0.f);
    input.injectGamepadButton(GamepadButton::South, true);
    input.injectGamepadAxis(GamepadAxis::LeftX, 1.f);
    EXPECT_FALSE(Input::getGamepadButton(GamepadButton::South)) << "no pad, no presses";
    input.beginFrame();
    EXPECT_FALSE(Input::gamepadDisconnectedThisFrame());

    input.injectGamepadConnected(true);
    EXPECT_TRUE(Input::gamepadConnectedThisFrame());
    EXPECT_EQ(Input::gamepadAxis(GamepadAxis::LeftX), 0.f) << "the old tilt is forgotten";
    input.injectGamepadConnected(true); // already there: no second edge after the frame ends
    input.beginFrame();
    input.injectGamepadConnected(true);
    EXPECT_FALSE(Input::gamepadConnectedThisFrame());
}

TEST_F(GamepadStateTest, LosingFocusLetsGoOfHeldButtons) {
    input.injectGamepadButton(GamepadButton::South, true);
    input.beginFrame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.process(e, 540, 960, 1.f);
    EXPECT_TRUE(Input::getGamepadButtonUp(GamepadButton::South));
    EXPECT_FALSE(Input::getGamepadButton(GamepadButton::South));
    EXPECT_TRUE(Input::gamepadConnected());
}

} // namespace
