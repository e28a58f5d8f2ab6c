/*
 * Presses a button and a toggle that carry ButtonSFX and counts the sounds played, the clicks let
 * through and the length of the lock that follows a click.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/res/ButtonSFX.h"
#include "tests/game/res/ResFixture.h"

namespace {

class ButtonSFXTest : public ResFixture {
protected:
    // The button sits under a panel so that a test can hide it through its parent, leaving its own
    // active flag alone.
    vr::SceneObject& panel = *vr::SceneObject::create("Panel");
    vr::SceneObject& go = *vr::SceneObject::create("Button", &panel.transform());
    vr::Button& button = *go.addComponent<vr::Button>();
    ButtonSFX& sfx = *go.addComponent<ButtonSFX>();
    int clicks = 0;
    ButtonSFXTest() {
        button.onClick.addListener([this] { ++clicks; });
        frames(1); // first frame: the handlers are connected
    }
    // This is a running total, so a test compares it with an earlier reading or knows that it
    // started at 0.
    int plays() const { return vr::AudioSystem::current()->totalPlays(); }
};

// Half a second is 30 frames, and 32 leave a little slack. While locked, a press gives neither a
// sound nor a call to the listeners.
TEST_F(ButtonSFXTest, ClickPlaysAndLocksForHalfASecond) {
    ASSERT_TRUE(sfx.publicClip());
    EXPECT_EQ(sfx.publicClip()->path(), "Shared/UI/Sound/sound_click_ui");
    button.press();
    EXPECT_EQ(plays(), 1);
    EXPECT_TRUE(sfx.InBlock);
    button.press(); // ignored while locked
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(plays(), 1);
    frames(32);
    EXPECT_FALSE(sfx.InBlock);
    button.press();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(plays(), 2);
}

// Only two frames pass, far fewer than the lock's 30, so it is the hiding and showing that ends
// the lock.
TEST_F(ButtonSFXTest, HiddenDuringTheLockIsUsableWhenShown) {
    button.press();
    panel.setActive(false);
    frames(2);
    panel.setActive(true);
    EXPECT_FALSE(sfx.InBlock);
    EXPECT_TRUE(button.interactable());
    button.press();
    EXPECT_EQ(clicks, 2);
}

// With time scale 0 game time stands still, so the lock has to run on unscaled time. The scale is
// global and is put back for later tests.
TEST_F(ButtonSFXTest, PausedGameDoesNotKeepButtonsLocked) {
    vr::Time::setTimeScale(0);
    button.press();
    frames(32);
    EXPECT_FALSE(sfx.InBlock);
    vr::Time::setTimeScale(1);
}

// The 32 frames let any lock from switching on run out, so the silence that follows is due to
// switching off.
TEST_F(ButtonSFXTest, ToggleSoundsOnlyWhenSwitchedOn) {
    auto& t = *vr::SceneObject::create("Toggle")->addComponent<vr::Toggle>();
    t.setIsOnWithoutNotify(false);
    t.gameObject()->addComponent<ButtonSFX>();
    frames(1);
    const int before = plays();
    t.setIsOn(true);
    EXPECT_EQ(plays(), before + 1);
    frames(32);
    t.setIsOn(false);
    EXPECT_EQ(plays(), before + 1);
}

} // namespace
