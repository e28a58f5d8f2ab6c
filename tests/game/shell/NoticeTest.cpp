// The notice dialog and tips the game offers every screen, and the back key on a notice.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "game/nav/NoticePanel.h"
#include "game/nav/ScaleTips.h"
#include "tests/game/shell/RecordingGame.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class Notices : public ShellFixture {
protected:
    Notices() {
        game = RecordingGame::Create();
        frames(1);
    }
    void pressEscape() {
        vr::Input::instance().setKey(vr::Key::Escape, true);
        frames(1);
        vr::Input::instance().setKey(vr::Key::Escape, false);
        frames(1);
    }
    RecordingGame* game = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(Notices, TheBackKeyPressesCancelOrTheOnlyButton) {
    const vr::test::LogCapture log;
    NoticePanel* panel = game->ShowNoticePanelWithTwoBtn(
        "Leave the level?", [this] { pressed.push_back("confirm"); }, [this] { pressed.push_back("cancel"); });
    ASSERT_TRUE(panel);
    frames(30);
    pressEscape();
    frames(60);
    EXPECT_EQ(game->ShowNoticePanel("Saved", [this] { pressed.push_back("ok"); }), panel); // one dialog for all
    frames(30);
    pressEscape();
    frames(60);
    EXPECT_EQ(pressed, (std::vector<std::string>{"cancel", "ok"}));
    pressEscape(); // no dialog showing: nothing to answer
    EXPECT_EQ(pressed.size(), 2u);
    EXPECT_TRUE(log.errors().empty()); // making the dialog is a routine note
}

TEST_F(Notices, ATipWhileOneShowsIsDropped) {
    const size_t children = game->gameObject()->children().size();
    game->ShowTips("first");
    ScaleTips* tip = game->tips();
    ASSERT_TRUE(tip);
    const vr::Handle<ScaleTips> shown(tip);
    game->ShowTips("second");
    EXPECT_EQ(game->tips(), tip);
    EXPECT_EQ(engine.scene().findObjectsOfType<ScaleTips>().size(), 1u);
    frames(int((tip->showTime + 1) * 60));
    EXPECT_FALSE(game->tips());
    EXPECT_FALSE(shown);
    EXPECT_EQ(game->gameObject()->children().size(), children); // its canvas went with it
    game->ShowTips("third");
    EXPECT_TRUE(game->tips());
}

} // namespace
