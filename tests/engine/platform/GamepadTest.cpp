// Gamepads on SDL's virtual joystick driver: plugging in and out as SDL reports it, sticks and
// buttons reaching the game, and rumble from Input and from Haptics reaching the motors.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"

using namespace vr;

namespace {

// One virtual pad; remembers every motor setting SDL passed on.
struct Pad {
    std::vector<std::pair<Uint16, Uint16>> rumbles;
    int deviceIndex = -1;

    static int SDLCALL rumble(void* self, Uint16 low, Uint16 high) {
        static_cast<Pad*>(self)->rumbles.emplace_back(low, high);
        return 0;
    }
    void attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        desc.userdata = this;
        desc.Rumble = &Pad::rumble;
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    }
    bool felt(Uint16 low, Uint16 high) const {
        for (auto& r : rumbles)
            if (r == std::pair(low, high)) return true;
        return false;
    }
};

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_GameControllerEventState(SDL_ENABLE);
        input.reset();
    }
    void TearDown() override {
        input.reset();
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        Haptics::instance().setEnabled(false);
    }
    // What the app does before each frame.
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.process(e, 540, 960, 1.f);
    }

    // SDL may still call a pad's motors while the test tears down (closing a pad stops its
    // rumble), so the pads outlive the test body.
    Pad& plugIn() {
        pads.push_back(std::make_unique<Pad>());
        pads.back()->attach();
        return *pads.back();
    }

    Input& input = Input::instance();
    std::vector<std::unique_ptr<Pad>> pads;
};

TEST_F(GamepadTest, APluggedInPadRumblesUntilItIsUnplugged) {
    Pad& pad = plugIn();
    EXPECT_FALSE(Input::gamepadConnected()); // not before the app has seen SDL's event
    pump();
    ASSERT_TRUE(Input::gamepadConnected());
    EXPECT_TRUE(Input::rumble(0.5f, 1.f, 100));
    EXPECT_TRUE(pad.felt(32767, 65535));
    // Strengths outside 0..1 are held to it.
    EXPECT_TRUE(Input::rumble(-1.f, 3.f, 100));
    EXPECT_TRUE(pad.felt(0, 65535));

    SDL_JoystickDetachVirtual(pad.deviceIndex);
    pump();
    EXPECT_FALSE(Input::gamepadConnected());
    const size_t felt = pad.rumbles.size();
    EXPECT_FALSE(Input::rumble(1.f, 1.f, 100));
    EXPECT_EQ(pad.rumbles.size(), felt);
}

TEST_F(GamepadTest, AnotherPadTakesOverWhenTheFirstIsUnplugged) {
    Pad& first = plugIn();
    Pad& second = plugIn();
    pump();
    ASSERT_TRUE(Input::gamepadConnected());
    EXPECT_TRUE(Input::rumble(0.25f, 0.25f, 100));
    EXPECT_TRUE(first.felt(16383, 16383));
    EXPECT_TRUE(second.rumbles.empty());

    SDL_JoystickDetachVirtual(first.deviceIndex);
    pump();
    ASSERT_TRUE(Input::gamepadConnected());
    EXPECT_TRUE(Input::rumble(0.75f, 0.75f, 100));
    EXPECT_TRUE(second.felt(49151, 49151));
}

TEST_F(GamepadTest, HapticsRumbleThePadInputHasOpen) {
    Pad& pad = plugIn();
    pump();
    Haptics::play(HapticType::HeavyImpact); // off until the vibration setting allows it
    EXPECT_TRUE(pad.rumbles.empty());
    Haptics::instance().setEnabled(true);
    Haptics::play(HapticType::HeavyImpact);
    EXPECT_TRUE(pad.felt(65535, 39321));
    Haptics::play(HapticType::Success);
    EXPECT_TRUE(pad.felt(19660, 58981));

    SDL_JoystickDetachVirtual(pad.deviceIndex);
    pump();
    const size_t felt = pad.rumbles.size();
    Haptics::play(HapticType::MediumImpact); // no pad: nothing, and no error
    EXPECT_EQ(pad.rumbles.size(), felt);
}

TEST_F(GamepadTest, SticksAndButtonsReachTheGameFromSdlsEvents) {
    Pad& pad = plugIn();
    SDL_Joystick* joystick = SDL_JoystickOpen(pad.deviceIndex); // our own reference, to move its parts
    ASSERT_TRUE(joystick) << SDL_GetError();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pump();
    ASSERT_TRUE(Input::gamepadConnected());
    EXPECT_TRUE(Input::gamepadConnectedThisFrame());
    EXPECT_FLOAT_EQ(Input::gamepadAxis(GamepadAxis::LeftX), -1.f) << "a tilt held while plugging in counts";

    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed away
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    EXPECT_EQ(Input::gamepadAxis(GamepadAxis::LeftX), 0.f);
    EXPECT_FLOAT_EQ(Input::gamepadAxis(GamepadAxis::LeftY), 1.f);
    EXPECT_TRUE(Input::getGamepadButtonDown(GamepadButton::South));
    input.beginFrame();

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    pump();
    EXPECT_TRUE(Input::getGamepadButtonUp(GamepadButton::South));
    SDL_JoystickClose(joystick);
}

} // namespace
