// Screen sleep follows the game's switch: awake while playing, allowed to sleep on menus.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/App.h"
#include "engine/platform/Screen.h"

using namespace vr;

namespace {

bool screenMaySleep() { return SDL_IsScreenSaverEnabled() == SDL_TRUE; }

class ScreenSleepTest : public ::testing::Test {
protected:
    ~ScreenSleepTest() override { Screen::setKeepAwake(true); }
};

TEST_F(ScreenSleepTest, AwakeByDefaultAndSwitchedWhileTheWindowIsOpen) {
    App app;
    ASSERT_TRUE(app.ok());
    EXPECT_TRUE(Screen::keepAwake());
    EXPECT_FALSE(screenMaySleep());
    Screen::setKeepAwake(false); // a menu
    EXPECT_TRUE(screenMaySleep());
    Screen::setKeepAwake(true); // a level starts
    EXPECT_FALSE(screenMaySleep());
}

TEST_F(ScreenSleepTest, ASwitchMadeWithoutAWindowHoldsWhenOneOpens) {
    Screen::setKeepAwake(false);
    {
        App app;
        ASSERT_TRUE(app.ok());
        EXPECT_TRUE(screenMaySleep());
    }
    Screen::setKeepAwake(true);
    App app;
    ASSERT_TRUE(app.ok());
    EXPECT_FALSE(screenMaySleep());
}

} // namespace
