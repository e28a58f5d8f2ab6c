/*
 * Runs the animated widgets frame by frame and checks what they leave on texts, images and
 * toggles: counting numbers, sprite sheets, tab lists, panning and fading elements, colour swings
 * and two-digit sprite numbers. Tests set a widget up, step the engine a set number of frames,
 * then compare state and callback counts. Frame counts follow from the durations at 60 frames a
 * second, so 0.2 s is 12 frames and a wait of 20 leaves room to finish. Bad input is checked
 * through captured log errors together with the state that must stay as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/anim/ImageSheetAnim.h"
#include "game/anim/ListTogglesGroup.h"
#include "game/anim/NumShow.h"
#include "game/anim/SpriteNum.h"
#include "game/anim/ToggleItemTab.h"
#include "game/anim/UIElementAlpha.h"
#include "game/anim/UIElementPan.h"
#include "game/anim/UIImagePingPongAnim.h"
#include "game/res/IPlayLoopAudio.h"
#include "tests/support/LogCapture.h"
#include "tests/game/anim/WidgetFixture.h"

using namespace vr;

namespace {

using UIWidgetsTest = vr::test::WidgetTest;

// Stands in for the audio player and only counts loop starts and stops, so a test can tell that a
// count started its sound once and ended it once. The clips are ignored and the getter returns
// null.
class CountingSound : public IPlayLoopAudio {
public:
    int plays = 0, stops = 0;
    std::shared_ptr<AudioClip> toPlayAudio() override { return nullptr; }
    void toPlayAudio(std::shared_ptr<AudioClip>) override {}
    void PlayLoopAudio(std::shared_ptr<AudioClip>) override { ++plays; }
    void StopLoopAudio(std::shared_ptr<AudioClip>) override { ++stops; }
};

class NumShowTest : public UIWidgetsTest {
protected:
    SceneObject* label = uiObject("Coins");
    Text* text = label->addComponent<Text>();
    NumShow* num = label->addComponent<NumShow>();
    std::shared_ptr<CountingSound> sound = std::make_shared<CountingSound>();
    std::vector<double> shown;

    void SetUp() override {
        UIWidgetsTest::SetUp();
        num->audioPlay = sound;
        num->onNumUpdate = [this](double v) { shown.push_back(v); };
        // Runs after the callback is set, yet adds nothing to `shown`: the first test finds
        // exactly 20 entries for its 20 steps.
        num->Init(0, "", "", 0);
    }
};

TEST_F(NumShowTest, SmallRiseCountsOnePerFrame) {
    num->num(20);
    EXPECT_EQ(text->text(), "1"); // the first step runs at once
    // One step ran inside the call, so 19 frames bring the total to 20. The two frames further
    // down let the count finish and stop its sound.
    frames(19);
    EXPECT_EQ(text->text(), "20");
    EXPECT_EQ(shown.size(), 20u);
    frames(2);
    EXPECT_EQ(shown.back(), 20);
    EXPECT_EQ(sound->plays, 1);
    EXPECT_EQ(sound->stops, 1);
    EXPECT_EQ(num->curShowNum(), 20);
}

// 300 over 30 steps is 10 a step. The call makes the first, 14 more reach 150, and the last 16
// frames are one more than needed, so the text must stop at 300 rather than run on to 310.
TEST_F(NumShowTest, LargeRiseTakesThirtyFrames) {
    num->num(300);
    EXPECT_EQ(text->text(), "10");
    frames(14);
    EXPECT_EQ(text->text(), "150");
    frames(16);
    EXPECT_EQ(text->text(), "300");
}

TEST_F(NumShowTest, DropShowsAtOnceAndInactiveJumps) {
    num->num(50);
    // Lets the count to 50 finish, so the drop to 7 starts from rest.
    frames(60);
    num->num(7);
    EXPECT_EQ(text->text(), "7");
    // An inactive object jumps straight to 900, with no frames needed to carry the count there.
    label->setActive(false);
    num->num(900);
    EXPECT_EQ(text->text(), "900");
    EXPECT_EQ(num->num(), 900);
}

// The last two arguments are the rounding mode and the number of decimals. Mode 0 cuts 12.9 to 12.
// Mode 1 keeps up to the given decimals and drops trailing zeros, so 2.0 reads "2%". Mode 1 with
// no decimals gives an empty text, without even the prefix and suffix.
TEST(NumShowText, PrefixSuffixAndDecimals) {
    EXPECT_EQ(NumShow::Format(12.9, "x", " coins", 0, 0), "x12 coins");
    EXPECT_EQ(NumShow::Format(1.2345, "", "", 1, 2), "1.23");
    EXPECT_EQ(NumShow::Format(2.0, "", "%", 1, 1), "2%");
    EXPECT_EQ(NumShow::Format(3.5, "a", "b", 1, 0), "");
}

TEST(NumShowText, AnyNumberGivesADefinedText) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        double value;
        int round, decimals;
        const char* text;
    } cases[] = {
        {nan, 0, 0, "0"},
        {inf, 0, 0, "0"},
        {-inf, 0, 0, "0"},
        {nan, 1, 2, "0"},
        {-0.5, 0, 0, "0"},                                          // no "-0"
        {-12.9, 0, 0, "-12"},
        {1e20, 0, 0, "100000000000000000000"},                      // past the 64-bit range
        {-9.3e18, 0, 0, "-9300000000000000000"},
        {1e307, 1, 2, "1e+307"},                                    // p x value overflows
        {1e39, 1, 400, "1e+39"},                                    // nor does p itself
        {3e38, 1, 1, "3e+38"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumShow::Format(c.value, "", "", c.round, c.decimals), c.text) << c.value << " round " << c.round;
}

TEST_F(NumShowTest, NumbersThatAreNotFiniteAreRefused) {
    num->num(12);
    frames(20);
    // Created after the valid count, so it holds only the errors caused below: one for each
    // refused number, then a fourth for `Init`.
    test::LogCapture log;
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        num->num(bad);
    frames(2);
    EXPECT_EQ(log.errors().size(), 3u);
    EXPECT_EQ(num->num(), 12);
    EXPECT_EQ(text->text(), "12");
    // `Init` can't keep an older number the way the setter does, so it falls back to 0 and still
    // takes the new suffix.
    num->Init(std::nan(""), "", " pts", 0);
    EXPECT_EQ(text->text(), "0 pts");
    EXPECT_EQ(num->num(), 0);
    EXPECT_EQ(log.errors().size(), 4u);
}

TEST_F(NumShowTest, CountBelowTheSpacingOfItsNumbersStillLands) {
    num->Init(1e17, "", "", 0); // doubles here lie 16 apart: a step of 1 or 2 adds nothing
    // The target is two spacings away and can be held exactly. A loop that waited for small steps
    // to add up would never reach it, and the sound would never stop.
    num->num(1e17 + 32);
    frames(2);
    EXPECT_EQ(text->text(), "100000000000000032");
    EXPECT_EQ(sound->stops, 1);
}

TEST_F(UIWidgetsTest, SpriteSheetStaysInsideItsRange) {
    SceneObject* o = uiObject("Sheet");
    auto* image = o->addComponent<Image>();
    image->setMaterial(Material::create(ShaderPreset::Unlit, Color{}));
    auto* sheet = o->addComponent<ImageSheetAnim>();
    sheet->row(2);
    sheet->col(4);
    // The end index is exclusive: 8 lets the cells 0 to 7 show. At 60 cells a second, 40 frames go
    // round the range several times, so both ends turn up in `seen`.
    sheet->AnimEndIndex = 8;
    sheet->fps = 60;
    std::vector<int> seen;
    for (int i = 0; i < 40; ++i) {
        engine.frame();
        seen.push_back(sheet->curIndex());
    }
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 0);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 7);
    sheet->curIndex(5); // cell 5: second row from the top, second column
    const Vector4 st = sheet->renderMat()->getVector("_MainTex_ST");
    // The first two parts are the scale, 1/4 and 1/2, and the last two the offset: column 1 gives
    // u 0.25, and the lower of the two rows gives v 0.
    EXPECT_EQ(st, Vector4(0.25f, 0.5f, 0.25f, 0.f));
    sheet->col(0);
    EXPECT_EQ(sheet->CellOffset(1), Vector2(0, 0)); // a zero count divides nothing
}

TEST_F(UIWidgetsTest, SpriteSheetIndexWrapsIntoItsRangeFromBelowAndAbove) {
    SceneObject* o = uiObject("Sheet");
    auto* image = o->addComponent<Image>();
    image->setMaterial(Material::create(ShaderPreset::Unlit, Color{}));
    auto* sheet = o->addComponent<ImageSheetAnim>();
    sheet->StopAnim();
    sheet->row(2);
    sheet->col(4);
    sheet->AnimBeginIndex = 2;
    sheet->AnimEndIndex = 5; // cells 2, 3 and 4
    // An index wraps by its distance from the begin index, modulo the 3 cells. 0 is 2 below the
    // start, which wraps to 1 above it and shows 3; -8 is 10 below, which wraps to 2 above and
    // shows 4; 9 is 7 above, which leaves 1 and shows 3.
    for (auto [set, shown] : {std::pair{0, 3}, {1, 4}, {-1, 2}, {-7, 2}, {-8, 4}, {2, 2}, {4, 4}, {5, 2}, {9, 3}}) {
        sheet->curIndex(set);
        EXPECT_EQ(sheet->curIndex(), shown) << set;
        const Vector4 st = sheet->renderMat()->getVector("_MainTex_ST");
        EXPECT_EQ(Vector2(st.z, st.w), sheet->CellOffset(shown)) << set;
    }
}

class ToggleListTest : public UIWidgetsTest {
protected:
    SceneObject* bar = uiObject("Tabs");
    ToggleGroup* group = bar->addComponent<ToggleGroup>();
    std::vector<ToggleItemTab*> tabs;
    std::vector<int> picked;

    void SetUp() override {
        UIWidgetsTest::SetUp();
        // Lets the group stand with no tab on, which the test with an unknown default expects.
        group->allowSwitchOff = true;
        for (int i = 0; i < 3; ++i) {
            SceneObject* tab = uiObject(("Tab" + std::to_string(i)).c_str(), bar);
            tab->addComponent<Toggle>();
            uiObject("Title", tab)->addComponent<Text>();
            // Added after the toggle and the title exist. Nothing here assigns `titleText`, so the
            // item has to find it by itself.
            auto* item = tab->addComponent<ToggleItemTab>();
            item->OnTxtColor = Color{1, 0, 0, 1};
            item->OffTxtColor = Color{0.5f, 0.5f, 0.5f, 1};
            tabs.push_back(item);
        }
    }
    ListTogglesGroup* makeGroup() { return bar->addComponent<ListTogglesGroup>(); }
    // Calls the toggle's click handler directly, so these tests need no event system and no screen
    // position.
    void click(ToggleItemTab* tab) {
        PointerEventData e;
        tab->gameObject()->getComponent<Toggle>()->onPointerClick(e);
    }
};

TEST_F(ToggleListTest, DefaultIdIsSelectedOnceWithoutAReport) {
    auto* list = makeGroup();
    list->Init([this](int id) { picked.push_back(id); }, 11, {10, 11, 12});
    // `Init` passes the default id to the callback itself, exactly once. 11 is the second id in
    // the list, so the second tab is the one that is on.
    EXPECT_EQ(picked, std::vector<int>{11});
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_EQ(tabs[1]->titleText->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(tabs[0]->titleText->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(ToggleListTest, UnknownDefaultLeavesAllOffAndCallsNothing) {
    auto* list = makeGroup();
    list->Init([this](int id) { picked.push_back(id); }, 99);
    EXPECT_TRUE(picked.empty());
    for (auto* t : tabs) EXPECT_FALSE(t->isOn());
}

TEST_F(ToggleListTest, UserPickIsReportedOnlyAfterTheSetupQuietTime) {
    auto* list = makeGroup();
    // -1 matches no tab, so nothing starts selected. Two ids are given for three tabs, which
    // leaves the last one to fall back on its position.
    list->Init([this](int id) { picked.push_back(id); }, -1, {10, 11});
    click(tabs[0]); // within half a second of creation
    EXPECT_TRUE(picked.empty());
    // Half a second is 30 frames, and one more puts the next click clearly past the quiet time.
    frames(31);
    click(tabs[2]); // the third item had no id in the list: its position
    // A single entry: neither the early click nor the first tab going off again is reported.
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_EQ(list->m_SelectIndex, 2);
}

class PanTest : public UIWidgetsTest {
protected:
    SceneObject* host = uiObject("Host");
    SceneObject* a = uiObject("A", host);
    SceneObject* b = uiObject("B", host);
    UIElementPan* pan = host->addComponent<UIElementPan>();
    int hideA = 0, hideB = 0, showA = 0;
};

TEST_F(PanTest, HideCallsEachCallbackOnceAndHidesBoth) {
    auto* ra = a->getComponent<RectTransform>();
    auto* rb = b->getComponent<RectTransform>();
    // The three positions are where the element enters from, rests and leaves to, followed by the
    // two durations and the show and hide callbacks. The second element gets an empty show
    // callback, which must be tolerated.
    pan->AddHorizontalAnim(ra, -500, 0, 500, 0.2f, 0.2f, [this] { ++showA; }, [this] { ++hideA; });
    pan->AddVerticalAnim(rb, -300, 0, 300, 0.2f, 0.2f, {}, [this] { ++hideB; });
    pan->Show();
    EXPECT_LT(ra->anchoredPosition().x, -400.f); // from -500, one step in
    frames(20);
    EXPECT_EQ(ra->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(showA, 1);
    pan->Hide();
    frames(20);
    EXPECT_EQ(hideA, 1);
    EXPECT_EQ(hideB, 1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // Hiding goes on to the third position, 300, and not back to the -300 it came from.
    EXPECT_EQ(rb->anchoredPosition(), Vector2(0, 300));
}

TEST_F(PanTest, MissingElementIsLoggedAndSkipped) {
    test::LogCapture log;
    // A default parameter has no element set. Both calls must get past it, with the log naming its
    // index, 0.
    PanAnimParameter p;
    pan->Init(p);
    pan->SetInitPos();
    EXPECT_TRUE(log.contains("pan.trans == null i:0"));
}

TEST_F(UIWidgetsTest, FadingGroupReturnsToItsCapturedAlphas) {
    SceneObject* panel = uiObject("Panel");
    auto* image = panel->addComponent<Image>();
    image->setColor({1, 1, 1, 0.8f});
    // The fader sits on an object of its own, so it isn't switched off along with the panel it
    // hides.
    auto* fades = SceneObject::create("Fades")->addComponent<UIElementAlpha>();
    std::vector<int> shows, hides;
    fades->Init(&panel->transform(), 0.2f, 0.2f, [&](int i) { shows.push_back(i); }, [&](int i) { hides.push_back(i); });
    fades->Hide(0);
    frames(20);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_LT(image->color().a, 0.05f);
    fades->Show(0);
    fades->Show(5); // out of range: ignored
    EXPECT_TRUE(panel->activeSelf());
    frames(20);
    // Back to the alpha of 0.8 the image had at `Init`, not to full opacity and not to the faded
    // value.
    EXPECT_FLOAT_EQ(image->color().a, 0.8f);
    EXPECT_EQ(shows, std::vector<int>{0});
    EXPECT_EQ(hides, std::vector<int>{0});
}

TEST_F(UIWidgetsTest, ColourPingPongSwingsAndStopsWhenDisabled) {
    SceneObject* o = uiObject("Glow");
    auto* image = o->addComponent<Image>();
    auto* pong = o->addComponent<UIImagePingPongAnim>();
    pong->period = 0.5f;
    // Green over each frame: down to red in a quarter second, back up to white in the next.
    auto greens = [&](int n) {
        std::vector<float> g;
        for (int i = 0; i < n; ++i) {
            engine.frame();
            g.push_back(image->color().g);
        }
        return g;
    };
    // A quarter second is 15 frames, so 17 are enough to pass the turning point. The minimum must
    // be exactly 0, so the swing has to land on its end colour.
    auto out = greens(17);
    EXPECT_EQ(*std::min_element(out.begin(), out.end()), 0.f);
    auto back = greens(17);
    EXPECT_EQ(*std::max_element(back.begin(), back.end()), 1.f);
    pong->setEnabled(false);
    const Color held = image->color();
    frames(40);
    EXPECT_EQ(image->color(), held);
    // Back to white, so that the 0 found below comes from the new swing and not from a colour held
    // over from the old one.
    image->setColor(Color{1, 1, 1, 1});
    pong->setEnabled(true); // a fresh swing; callbacks of the old one are ignored
    out = greens(17);
    EXPECT_EQ(*std::min_element(out.begin(), out.end()), 0.f);
}

TEST_F(UIWidgetsTest, ColourPingPongIgnoresTheCallbackOfAnEarlierPlay) {
    // Two swings alike, but `replayed` was played, stopped mid-tween and played again in the
    // frame `fresh` first plays: the old tween's callback still fires later and must not
    // start a second chain of swings.
    auto make = [&](const char* name) {
        SceneObject* o = uiObject(name);
        // Built while inactive so that `selfStart` is off before the component wakes. Otherwise it
        // could begin a swing before the test calls `Play`.
        o->setActive(false);
        auto* image = o->addComponent<Image>();
        auto* pong = o->addComponent<UIImagePingPongAnim>();
        pong->selfStart = false;
        pong->period = 0.5f;
        o->setActive(true);
        return std::pair{pong, image};
    };
    auto [replayed, replayedImage] = make("Replayed");
    auto [fresh, freshImage] = make("Fresh");
    replayed->Play();
    // Six frames is well inside the first 15-frame tween, so `Stop` cuts it off before its
    // callback has fired.
    frames(6);
    replayed->Stop();
    replayedImage->setColor(Color{1, 1, 1, 1});
    replayed->Play();
    fresh->Play();
    // 90 frames cover three full periods, long enough for a stray callback to disturb the replayed
    // swing. Comparing after each frame points to the first one where the two differ.
    for (int i = 0; i < 90; ++i) {
        engine.frame();
        ASSERT_EQ(replayedImage->color(), freshImage->color()) << "frame " << i;
    }
}

TEST_F(UIWidgetsTest, SpriteNumberOutOfItsSpritesIsLogged) {
    SceneObject* o = uiObject("Level");
    auto* num = o->addComponent<SpriteNum>();
    num->decadeImage = uiObject("Tens", o)->addComponent<Image>();
    num->unitImage = uiObject("Units", o)->addComponent<Image>();
    for (int i = 0; i < 10; ++i) num->numsSprite.push_back(Sprite::roundedRect(8, 8, 2));
    num->ShowValue(42);
    EXPECT_EQ(num->decadeImage->sprite(), num->numsSprite[4]);
    EXPECT_EQ(num->unitImage->sprite(), num->numsSprite[2]);
    test::LogCapture log;
    // Split into tens and units, 123 gives 12 and 3, and 12 is past the ten sprites. The negative
    // number is logged as well, which makes two errors, and 42 logged none as the capture started
    // after it.
    num->ShowValue(123);
    num->ShowValue(-5);
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_TRUE(log.contains("decade>= numsSprite.Length   decade:12  unit:3"));
}

} // namespace
