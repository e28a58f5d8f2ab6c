// The back key (Escape on a desktop): it returns to a display that was kept below, and does
// nothing at the top level.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "game/nav/ViewControllerNav.h"
#include "tests/game/shell/RecordingGame.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

class HomeDisplay : public ViewController {
    VR_COMPONENT(HomeDisplay, ViewController)
};
class ShopDisplay : public ViewController {
    VR_COMPONENT(ShopDisplay, ViewController)
};
VR_REGISTER_COMPONENT(HomeDisplay);
VR_REGISTER_COMPONENT(ShopDisplay);

class BackKey : public ShellFixture {
protected:
    BackKey() {
        game = RecordingGame::Create();
        frames(1);
        nav = game->rootNav();
        nav->LoadDisplay<HomeDisplay>(false);
        frames(60);
    }
    ViewController* top() const { return nav->GetPeek(); }
    void pressEscape() {
        vr::Input::instance().setKey(vr::Key::Escape, true);
        frames(1);
        vr::Input::instance().setKey(vr::Key::Escape, false);
    }

    RecordingGame* game = nullptr;
    ViewControllerNav* nav = nullptr;
};

TEST_F(BackKey, ReturnsToTheDisplayKeptBelow) {
    nav->LoadDisplay<ShopDisplay>({}, false);
    frames(60);
    ASSERT_EQ(top()->type().name, "ShopDisplay");
    pressEscape();
    frames(60);
    EXPECT_EQ(top()->type().name, "HomeDisplay");
    pressEscape(); // the top level: the quit question is not asked here
    frames(60);
    EXPECT_EQ(top()->type().name, "HomeDisplay");
}

TEST_F(BackKey, DoesNothingOverADisplayThatWasReplaced) {
    nav->LoadDisplay<ShopDisplay>({}, true);
    frames(60);
    EXPECT_FALSE(game->GoBack());
    EXPECT_EQ(top()->type().name, "ShopDisplay");
}

TEST_F(BackKey, GoesBackInTheActiveDisplaysOwnStack) {
    auto* inner = nav->GetPeek()->gameObject()->addComponent<ViewControllerNav>();
    EXPECT_EQ(game->GetActiveSceneNav(), inner);
    inner->LoadDisplay<HomeDisplay>(false);
    frames(60);
    inner->LoadDisplay<ShopDisplay>({}, false);
    frames(60);
    pressEscape();
    frames(60);
    EXPECT_EQ(inner->GetPeek()->type().name, "HomeDisplay");
    EXPECT_EQ(top()->type().name, "HomeDisplay"); // the root stack stays where it was
}

} // namespace
