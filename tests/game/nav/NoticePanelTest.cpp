/*
 * Drives the notice panel from its prefab through questions, which have buttons, and messages,
 * which code hides. Init shows what its data describes; a press first marks the notice closed and
 * then runs the reactions, so a reaction may open the next one. The showing state changes at once
 * while the widgets stay active until the fade ends, which is why the tests let time pass before
 * looking at them. The last tests compare the dim behind the card with the dims of other panels.
 */
#include "tests/game/nav/UiNavFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/nav/NoticePanel.h"

using namespace navtest;

namespace {

class NoticePanelTest : public UiNavTest {
protected:
    // This initialiser runs while the fixture is constructed, before SetUp, so UiNavTest must be
    // able to open panels as soon as its own constructor is done.
    NoticePanel* notice = open<NoticePanel>("Scene/Common/UI/NoticePanel");
    std::vector<std::string> pressed;

    // The reaction keeps the bare pointer and the fixture, so pass string literals, which outlive
    // any press.
    NoticePanelData::Callback note(const char* what) {
        return [this, what] { pressed.push_back(what); };
    }
    bool popShown() const { return notice->m_WidgetsParent->activeSelf(); }
    bool buttonShown(const vr::Handle<vr::SceneObject>& b) const { return b->activeSelf(); }
    float cardAlpha() const { return notice->m_WidgetsParent->findChild("Card")->getComponent<vr::Image>()->color().a; }
};

TEST_F(NoticePanelTest, NoticeShownInItsCreationFrameFadesUpToItsAuthoredLook) {
    ASSERT_TRUE(notice);
    EXPECT_FALSE(popShown());
    // Called with no frame in between since the panel was opened, so the first show must cope with
    // a panel that has not run yet.
    notice->Init(NoticePanelData("Title", "Text", "OK", note("confirm")));
    seconds(0.5f);
    EXPECT_TRUE(popShown());
    // The card's own alpha is 0.95, so a fade that simply ran up to 1 would fail here.
    EXPECT_NEAR(cardAlpha(), 0.95f, 0.01f);
    EXPECT_EQ(notice->m_WidgetsParent->transform().localScale().x, 1.f);
    EXPECT_TRUE(notice->BlackBG()->activeSelf());
    EXPECT_EQ(notice->contentText->text(), "Text");
}

TEST_F(NoticePanelTest, ButtonsCloseThenReact) {
    struct Case {
        const char* cancelText;
        bool pressCancel;
        bool viaBack;
        std::vector<std::string> expected;
    } cases[] = {{"", false, false, {"confirm"}},
                 {"Cancel", true, false, {"cancel"}},
                 {"", false, true, {"confirm"}},   // back presses the only button
                 {"Cancel", false, true, {"cancel"}}}; // back presses cancel when there is one
    // All rows share one panel, so each also shows that it can be opened again after the last
    // close.
    for (const Case& c : cases) {
        pressed.clear();
        notice->Init(NoticePanelData("T", "C", "OK", c.cancelText, note("confirm"), note("cancel")));
        seconds(0.5f);
        // The left button is the cancel button and appears only when it has a text.
        EXPECT_EQ(buttonShown(notice->leftBtnGo), *c.cancelText != 0);
        EXPECT_TRUE(notice->isShowingNotice());
        if (c.viaBack) EXPECT_TRUE(notice->PressBack());
        else if (c.pressCancel) notice->OnClickCancel();
        else notice->OnClickConfirm();
        EXPECT_EQ(pressed, c.expected);
        EXPECT_FALSE(notice->isShowingNotice()); // it closed itself first
        // The closed state came at once, but the widgets go only when the fade out has ended.
        seconds(0.5f);
        EXPECT_FALSE(popShown());
        EXPECT_FALSE(notice->PressBack()); // nothing left to answer
    }
}

TEST_F(NoticePanelTest, ExtraReactionsRunAfterTheFirst) {
    notice->Init(NoticePanelData("T", "C", "OK", "No", note("confirm"), note("cancel")));
    // Adds one reaction to each button. Only the pair of the pressed button runs, in the order
    // added.
    notice->AddOnClickCallBack(note("confirm2"), note("cancel2"));
    notice->OnClickCancel();
    EXPECT_EQ(pressed, (std::vector<std::string>{"cancel", "cancel2"}));
}

TEST_F(NoticePanelTest, MessagesOnlyUpdateTheirTextAndHideByCode) {
    notice->HideMsg(); // no message: nothing happens
    EXPECT_TRUE(pressed.empty());
    NoticePanelData first("Working...", true);
    // This reaction belongs to the first message's data. The second Init replaces that data, so
    // hiding must not run it.
    first.onCancel = note("hidden");
    notice->Init(first);
    seconds(0.2f);
    EXPECT_TRUE(notice->isShowingMsg());
    EXPECT_FALSE(buttonShown(notice->rightBtnGo));
    EXPECT_FALSE(notice->titleText->gameObject()->activeSelf());
    EXPECT_FALSE(notice->BlackBG()->activeSelf()); // messages do not dim
    // A message that arrives while another is up changes the text in place, without closing and
    // opening again.
    notice->Init(NoticePanelData("Almost there", true));
    EXPECT_EQ(notice->contentText->text(), "Almost there");
    EXPECT_TRUE(notice->isShowingMsg());
    notice->HideMsg();
    EXPECT_EQ(pressed, std::vector<std::string>{}); // the second message carried no reaction
    EXPECT_FALSE(notice->isShowingMsg());
    seconds(0.5f);
    EXPECT_FALSE(popShown());
}

TEST_F(NoticePanelTest, NoticeShownWhileTheLastOneHidesStaysUp) {
    notice->Init(NoticePanelData("T", "first", "OK", NoticePanelData::Callback{}));
    seconds(0.5f);
    notice->OnClickConfirm();
    seconds(0.1f); // half way through the fade out
    // The first notice's fade out is still running. Its end must not switch off the widgets that
    // the second one now uses.
    notice->Init(NoticePanelData("T", "second", "OK", NoticePanelData::Callback{}));
    // Long enough for the old fade out to have ended, had it been left running.
    seconds(1);
    EXPECT_TRUE(popShown());
    EXPECT_TRUE(notice->isShowingNotice());
    EXPECT_NEAR(cardAlpha(), 0.95f, 0.01f);
    EXPECT_TRUE(notice->BlackBG()->activeSelf());
}

TEST_F(NoticePanelTest, ReactionThatOpensTheNextNoticeKeepsIt) {
    // The second notice opens from inside the press on the first. This works because the first is
    // closed before its reaction runs; closing afterwards would take the new notice down.
    notice->Init(NoticePanelData("T", "first", "OK", [this] {
        notice->Init(NoticePanelData("T", "second", "OK", note("second")));
    }));
    notice->OnClickConfirm();
    seconds(1);
    EXPECT_TRUE(popShown());
    EXPECT_EQ(notice->contentText->text(), "second");
    notice->OnClickConfirm();
    // The first press notes nothing, so a single "second" shows that the new notice got its own
    // reaction and ran it once.
    EXPECT_EQ(pressed, std::vector<std::string>{"second"});
}

} // namespace

// The dim lies over the whole screen in the card's canvas plane (an overlay canvas drops what
// lies off it) and takes the touches beside the card.
TEST_F(NoticePanelTest, AQuestionDimsTheWholeScreenInItsCanvasPlane) {
    notice->Init(NoticePanelData("T", "Leave?", "OK", "Cancel", note("confirm"), note("cancel")));
    seconds(0.5f);
    vr::SceneObject* dim = notice->BlackBG();
    ASSERT_TRUE(dim);
    EXPECT_TRUE(dim->activeInHierarchy());
    EXPECT_EQ(dim->transform().localPosition().z, 0.f);
    EXPECT_NEAR(dim->getComponent<vr::Image>()->color().a, notice->backgroundAlpha, 0.01f);
    // Two points near opposite corners, beside the card: both touches must end at the dim and not
    // at something behind it.
    EXPECT_EQ(hit({20, 20}), dim);
    EXPECT_EQ(hit({520, 940}), dim);
}

// Every panel that darkens the game behind it uses the one dim.
TEST_F(NoticePanelTest, PanelsShareOneDim) {
    notice->Init(NoticePanelData("T", "Leave?", "OK", "Cancel", note("confirm"), note("cancel")));
    seconds(0.5f);
    // Read after the fade in, since the dim's alpha is still rising before that.
    const vr::Color shared = notice->BlackBG()->getComponent<vr::Image>()->color();
    struct Case {
        const char* panel;
        const char* dim;
    } cases[] = {{"Scene/Battle/UI/PausePanel", "Dim"},
                 {"Scene/Home/UI/ShopPanel/ShopPanel", "Backdrop"},
                 {"Scene/Home/UI/LoginBonusPanel/LoginBonusPanel", "Backdrop"}};
    for (const Case& c : cases) {
        auto prefab = ResourceManager::LoadPrefab(c.panel);
        ASSERT_TRUE(prefab) << c.panel;
        // Reads the dim from the prefab's prototype, so the other panels need not be instantiated.
        const vr::SceneObject* dim = prefab->prototype().findChild(c.dim);
        ASSERT_TRUE(dim) << c.panel;
        const vr::Color color = dim->getComponent<vr::Image>()->color();
        // The colour must match exactly, while alpha gets a small tolerance because the shared
        // value comes from a panel that has just faded in.
        EXPECT_EQ(vr::Vector3(color.r, color.g, color.b), vr::Vector3(shared.r, shared.g, shared.b)) << c.panel;
        EXPECT_NEAR(color.a, shared.a, 0.01f) << c.panel;
        // A dim that let touches through would leave the game behind it open to presses.
        EXPECT_TRUE(dim->getComponent<vr::Image>()->raycastTarget) << c.panel;
    }
}
