/*
 * Drives the runner HUD through real frames and checks what a player would see: start, pause,
 * boss, toasts, labels, timer, results and layout. Tests open a level at home and then start it
 * with a drag, a key or OnClickStart, because the battle view's behaviour depends on that start.
 * Steering is observed by putting a RecordingSteering in the display's place, analytics by reading
 * the written file back as JSON, and layout by projecting rectangles to screen pixels. The
 * analytics file test runs without the fixture and therefore sets and restores the data folder
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/anim/SpriteNum.h"
#include "game/battle/BattleAttackBtn.h"
#include "game/meta/MResultUIViewController.h"
#include "game/meta/ResultSceneUI.h"
#include "game/runner/EnemyEntity.h"
#include "game/runner/FeverProgressUI.h"
#include "game/runner/JoyPad.h"
#include "game/runner/MBattleUIWidgetInfoCtrl.h"
#include "game/runner/NumShowToast.h"
#include "game/runner/PlayerInfo.h"
#include "game/runner/RunnerPauseViewController.h"
#include "game/util/Localization.h"
#include "tests/game/runner/RunnerHudFixture.h"

using namespace runner_hud_test;

// Registration stands in a source file, so including the fixture header elsewhere does not repeat
// it.
VR_REGISTER_COMPONENT(TestRunnerDisplay);

namespace {

// Expects one JSON object per line. A missing file gives an empty list, because the stream fails
// and the loop never runs; a malformed line makes parse throw, which fails the test.
std::vector<nlohmann::json> AnalyticsLines(const std::filesystem::path& dir) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir / AnalyticsLog::fileName);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Needs the object and all its parents to be active. A null component counts as not shown, so
// EXPECT_FALSE(Shown(...)) also passes for a widget that does not exist.
bool Shown(const vr::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
void SetActive(vr::Component* c) { c->gameObject()->setActive(true); }

} // namespace

TEST_F(RunnerHud, TheDisplayBuildsTheRunnerLevelAndItsHudAtHome) {
    Open();
    ASSERT_TRUE(controller());
    EXPECT_EQ(controller()->gameObject()->name(), "BattleController");
    EXPECT_FALSE(display->buildFailed());
    ASSERT_TRUE(hud());
    // The casts spell out the path from the HUD through IMBattleController to the base the
    // controller stores, so both sides of the comparison have the listener's type.
    EXPECT_EQ(controller()->battleListener(),
              static_cast<IBattleControllerView*>(static_cast<IMBattleController*>(hud())));
    EXPECT_EQ(hud()->steeringListener(), static_cast<IMBattleUI*>(display->uiDisplay()));
    EXPECT_FALSE(hud()->showingBattle());
    EXPECT_FALSE(controller()->GameStarted());
    EXPECT_FALSE(Shown(hud()->gameTimeText.get())) << "a level without a time limit shows no timer";
    EXPECT_FALSE(Shown(hud()->addNumToast.get()));
    EXPECT_FALSE(Shown(hud()->minusNumToast.get()));
    // The message is evaluated just on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(RunnerHud, TheFirstDragStartsTheLevelAndSteersInTheSameCall) {
    Open();
    RecordingSteering steering;
    // From here the recorder receives the steering instead of the display, so the drags below do
    // not move the player.
    hud()->uiListener(&steering);
    hud()->joyPad->onMove({6, 0});
    EXPECT_TRUE(controller()->GameStarted());
    EXPECT_TRUE(hud()->showingBattle());
    // No frame has run since the drag, so both the start and the first move must come out of that
    // one onMove call; a start that swallowed the first offset would leave this list empty.
    ASSERT_EQ(steering.moves.size(), 1u);
    EXPECT_EQ(steering.moves[0].x, 6);
    hud()->joyPad->onStop({0, 0});
    EXPECT_EQ(steering.stops, 1);
    // Started once: the next drag only steers.
    hud()->OnMove({-3, 0});
    EXPECT_EQ(steering.moves.size(), 2u);
    // Two drags, one line: a second start would have added another.
    EXPECT_EQ(AnalyticsLines(dataDir).size(), 1u);
}

TEST_F(RunnerHud, DesktopKeysStartAtHomeAndPauseInALevel) {
    Open();
    // Key state is set by hand and stays until it is cleared, so the key is held for exactly one
    // frame and then released.
    vr::Input::instance().setKey(vr::Key::Return, true);
    frames(1);
    vr::Input::instance().setKey(vr::Key::Return, false);
    ASSERT_TRUE(controller()->GameStarted());
    frames(2);
    vr::Input::instance().setKey(vr::Key::P, true);
    frames(1);
    vr::Input::instance().setKey(vr::Key::P, false);
    // This counts engine frames, not scaled game time, so it moves on while the level's clock
    // stands still.
    seconds(0.5f);
    auto* pause = display->battleSceneNav()->FindDisplay<RunnerPauseViewController>();
    ASSERT_TRUE(pause);
    EXPECT_TRUE(pause->paused());
    EXPECT_EQ(vr::Time::timeScale(), 0);
    ASSERT_TRUE(pause->panel());
    // The back key closes the panel as resume does, and time runs again.
    EXPECT_TRUE(display->battleSceneNav()->CanGoBack());
    pause->OnClickResume();
    seconds(0.5f);
    EXPECT_EQ(vr::Time::timeScale(), 1);
    // The HUD's display is on top of the stack again, so resuming took the pause panel off and did
    // not merely restart the clock.
    EXPECT_EQ(display->battleSceneNav()->GetPeek(), display->uiDisplay());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(RunnerHud, OnlyARunningLevelPauses) {
    Open();
    IMBattleUiViewController* ui = display->uiDisplay();
    EXPECT_FALSE(ui->OnBackKey()) << "at home the back key is the game's quit question";
    hud()->OnClickStart();
    // The return value tells whether the HUD used the key. The same call yields false before the
    // start and true right after it, and here it also opens the panel found below.
    EXPECT_TRUE(ui->OnBackKey());
    seconds(0.5f);
    EXPECT_FALSE(ui->Pause()) << "one pause panel at a time";
    auto* pause = display->battleSceneNav()->FindDisplay<RunnerPauseViewController>();
    ASSERT_TRUE(pause);
    pause->OnClickHome();
    // Going home is passed to the host, which counts the reload; the fake does not rebuild
    // anything, so the clock can be checked right after.
    EXPECT_EQ(host.reloads, 1);
    EXPECT_EQ(vr::Time::timeScale(), 1) << "home leaves no stopped clock behind";
}

// The fever bar says what it measures while it fills; its "Fever!" takes over in the fever.
TEST_F(RunnerHud, TheFeverBarCarriesItsName) {
    Open();
    hud()->OnClickStart();
    frames(2);
    FeverProgressUI* fever = hud()->feverProgressUI.get();
    ASSERT_TRUE(fever && fever->normalGo);
    auto* caption = fever->normalGo->getComponent<vr::Text>();
    ASSERT_TRUE(caption);
    EXPECT_TRUE(fever->normalGo->activeInHierarchy());
    EXPECT_EQ(caption->text(), Localization::instance().GetValue("hud_fever_meter"));
    // The comparison above would also hold if both sides were empty, so the text itself is checked
    // too.
    EXPECT_FALSE(caption->text().empty());
}

TEST_F(RunnerHud, TheBossSwapsThePadForTheAttackButton) {
    Open();
    RecordingSteering steering;
    hud()->uiListener(&steering);
    hud()->OnClickStart();
    EXPECT_TRUE(Shown(hud()->joyPad.get()));
    EXPECT_FALSE(Shown(hud()->battleAttackBtn.get()));
    // Pad and attack button exchange places, and the fever bar and health number go away with the
    // pad.
    hud()->OnTriggerBoss();
    EXPECT_TRUE(Shown(hud()->battleAttackBtn.get()));
    EXPECT_FALSE(Shown(hud()->joyPad.get()));
    EXPECT_FALSE(Shown(hud()->feverProgressUI.get()));
    EXPECT_FALSE(Shown(hud()->healthValueText.get()));
    // Space attacks while the button is offered; the attack hides the button.
    vr::Input::instance().setKey(vr::Key::Space, true);
    frames(1);
    vr::Input::instance().setKey(vr::Key::Space, false);
    EXPECT_EQ(steering.attacks, 1);
    EXPECT_FALSE(Shown(hud()->battleAttackBtn.get()));
}

TEST_F(RunnerHud, HealthChangesOfOneSignAddUpInOneToast) {
    Open();
    hud()->OnClickStart();
    NumShowToast* gain = hud()->addNumToast.get();
    NumShowToast* loss = hud()->minusNumToast.get();
    hud()->AddHealthValue(10);
    seconds(0.3f);
    hud()->AddHealthValue(10);
    EXPECT_TRUE(Shown(gain));
    // 10 and then 10 again after 18 frames: the first toast is still up, so it is reused and reads
    // 20, and seq() has counted both changes.
    EXPECT_EQ(gain->numText->text(), "+ 20");
    EXPECT_EQ(gain->seq(), 2);
    EXPECT_FALSE(Shown(loss));
    hud()->AddHealthValue(-7);
    // The sign is written apart from the amount, so -7 reads "- 7" and not "- -7".
    EXPECT_EQ(loss->numText->text(), "- 7");
    EXPECT_EQ(gain->numText->text(), "+ 20") << "a loss has its own toast";
    seconds(1.5f);
    EXPECT_FALSE(gain->inShowing());
    // After 90 frames the toast has ended and faded out. The outline is checked apart from the
    // text's alpha, as it is a component of its own.
    EXPECT_EQ(gain->numText->color().a, 0);
    EXPECT_FALSE(gain->numText->gameObject()->getComponent<vr::Outline>()->enabled());
    // After its end a change starts a fresh toast.
    hud()->AddHealthValue(5);
    EXPECT_EQ(gain->numText->text(), "+ 5");
}

TEST_F(RunnerHud, ANewToastStopsTheRiseAndFadeOfAnEndedOne) {
    Open();
    hud()->OnClickStart();
    NumShowToast* gain = hud()->addNumToast.get();
    vr::Transform& text = gain->numText->transform();
    hud()->AddHealthValue(10);
    // Taken after the change has shown the toast, so this is the place where a fresh toast begins.
    const vr::Vector3 start = text.localPosition();
    seconds(0.8f); // ended: rising and about to fade
    ASSERT_FALSE(gain->inShowing());
    hud()->AddHealthValue(4);
    // Half a second is time enough for a rise or fade left over from the first toast to show
    // itself, while the new toast should still stand at its start, fully opaque.
    seconds(0.5f);
    EXPECT_EQ(gain->numText->text(), "+ 4");
    EXPECT_EQ(text.localPosition(), start) << "the old rise moved the new toast";
    EXPECT_EQ(gain->numText->color().a, 1) << "the old fade dimmed the new toast";
}

TEST_F(RunnerHud, TheLabelOverThePlayerShowsItsStatus) {
    Open();
    hud()->OnClickStart();
    struct Case {
        float health;
        const char* key;
        vr::Color title;
    };
    // Two of the title colours are read from the label's template, so the test follows them when
    // they are retuned there; red and green are fixed here.
    PlayerInfo* pref = dynamic_cast<MBattleUIWidgetInfoCtrl*>(hud()->widgetInfoCtrl())->playerUiPref.get();
    ASSERT_TRUE(pref);
    const Case cases[] = {{0.2f, "status_sick", {1, 0, 0, 1}},
                          {0.5f, "status_subhealthy", pref->subhealthyColor},
                          {0.8f, "status_healthy", {0, 1, 0, 1}},
                          {1.0f, "status_invincible", pref->invincibleColor}};
    for (const Case& c : cases) {
        // Health is set straight on the player, so the label is reached by the same route as in
        // play: player, HUD, then the label for that entity.
        player()->UpdateHealth(c.health, false);
        PlayerInfo* label = hud()->widgetInfoCtrl()->playerInfo(player());
        ASSERT_TRUE(label) << c.key;
        EXPECT_TRUE(Shown(label));
        EXPECT_EQ(label->titleText->text(), Localization::instance().GetValue(c.key));
        EXPECT_EQ(label->titleText->color(), c.title) << c.key;
        // The bar shows a fraction of the maximum, not the raw health.
        EXPECT_NEAR(label->healthProgress->value(), c.health / player()->maxHealthValue, 1e-5f) << c.key;
    }
    // The loop compares the label with the same lookup the label depends on, so it would accept
    // any wording. These two lines pin the words themselves: the key says sick, the player reads
    // "Weak".
    EXPECT_EQ(Localization::instance().GetValue("status_sick"), "Weak");
    EXPECT_EQ(Localization::instance().GetValue("status_subhealthy"), "Subhealthy");
}

TEST_F(RunnerHud, OnlyThePlayersOwnLabelTakesTheHealthNumberAlong) {
    Open();
    hud()->OnClickStart();
    frames(10);
    ASSERT_TRUE(Shown(hud()->healthValueText.get()));
    EXPECT_EQ(hud()->healthValueText->text(), std::to_string(player()->weight()));
    // This enemy stands outside the level and is used just as an entity that is not the player.
    auto* enemy = vr::SceneObject::create("Enemy")->addComponent<EnemyEntity>();
    hud()->HidePlayerInfo(enemy);
    EXPECT_TRUE(Shown(hud()->healthValueText.get())) << "an enemy's death hid the player's number";
    hud()->HidePlayerInfo(player());
    EXPECT_FALSE(Shown(hud()->healthValueText.get()));
    EXPECT_FALSE(Shown(hud()->widgetInfoCtrl()->playerInfo(player())));
}

TEST_F(RunnerHud, AtTheFinishHealthChangesNoLongerShowTheLabel) {
    Open();
    hud()->OnClickStart();
    frames(2);
    // The label is hidden first. Before the finish a health update shows it again, so if it stays
    // hidden here, the achieved flag is what kept it so.
    hud()->HidePlayerInfo(player());
    player()->achieved = true;
    player()->UpdateHealth(0.8f, false);
    EXPECT_FALSE(Shown(hud()->widgetInfoCtrl()->playerInfo(player())));
}

// The timer's two digit places are sprites; a limit past them shows 99 until it gets there.
TEST_F(RunnerHud, TheTimerShowsItsSecondsAsDigitSprites) {
    struct Case {
        int limit, tens, units;
    };
    // 30 splits into 3 and 0, 7 keeps a leading 0, and 150 does not fit two places and is held at
    // 9 and 9.
    for (const Case c : {Case{30, 3, 0}, Case{7, 0, 7}, Case{150, 9, 9}}) {
        Open(10, c.limit);
        SpriteNum* timer = hud()->gameTimeText.get();
        ASSERT_TRUE(timer && timer->decadeImage && timer->unitImage) << c.limit;
        // Must hold before the lookups below, which index the list by digit, 0 to 9.
        ASSERT_EQ(timer->numsSprite.size(), 10u);
        for (const auto& digit : timer->numsSprite) EXPECT_TRUE(digit && digit->texture) << "every digit loads";
        EXPECT_EQ(timer->decadeImage->sprite(), timer->numsSprite[size_t(c.tens)]) << c.limit;
        EXPECT_EQ(timer->unitImage->sprite(), timer->numsSprite[size_t(c.units)]) << c.limit;
        EXPECT_FALSE(timer->numText) << "no font text left on the timer";
    }
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(RunnerHud, TheTimerCountsDownEveryThirtiethFrame) {
    Open(10, 30);
    SpriteNum* timer = hud()->gameTimeText.get();
    // Before the start just the timer's own flag is asked, since its parent view may still be
    // hidden; after the start Shown asks the whole chain.
    ASSERT_TRUE(timer->gameObject()->activeSelf());
    EXPECT_EQ(timer->num(), 30);
    hud()->OnClickStart();
    EXPECT_TRUE(Shown(timer));
    seconds(2.f);
    const int shown = timer->num();
    // 120 frames are 2 seconds, so 30 has run down to about 28. The number is refreshed on every
    // 30th frame and may lag behind the clock, so 29 passes too.
    EXPECT_LE(shown, 29);
    EXPECT_GE(shown, 28);
    frames(10);
    // Ten frames hold at most one refresh, so the number may drop by one but not by two.
    EXPECT_GE(timer->num(), shown - 1) << "the number moves at most once in 30 frames";
}

TEST_F(RunnerHud, TheResultGoesToThisGamesResultScreenAndTheAnalytics) {
    struct Case {
        bool win;
        float score;
    };
    // Both rounds share one host and one analytics file. The file keeps growing, so each round
    // looks at its last line, and the save count at the end covers the loss and the win together.
    for (const Case c : {Case{false, 40}, Case{true, 120}}) {
        Open();
        hud()->OnClickStart();
        BattleResult result;
        result.win = c.win;
        result.score = c.score;
        result.level = 10;
        display->ShowResult(result);
        seconds(1.f);
        EXPECT_TRUE(display->battleSceneNav()->FindDisplay<MResultUIViewController>()) << c.win;
        const auto lines = AnalyticsLines(dataDir);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["event"], "gameFinished");
        EXPECT_EQ(lines.back()["won"], c.win);
        EXPECT_EQ(lines.back()["score"], int(c.score));
        // The level goes out as text although the result holds the number 10.
        EXPECT_TRUE(lines.back()["level"].is_string());
    }
    EXPECT_EQ(host.saves, 1) << "only the win reaches the profile";
}

TEST(AnalyticsLogFile, EventsAppendLinesAndAnUnwritableFileWarnsOnce) {
    vr::test::LogCapture log;
    const auto dir = std::filesystem::temp_directory_path() / "analytics_log_test";
    std::filesystem::remove_all(dir);
    vr::DataPaths::setDataDir(dir);
    // Earlier tests in the same process may have logged events; the counts of 2 at the end rely on
    // starting afresh here.
    AnalyticsLog::Reset();
    AnalyticsLog::GameStarted("7");
    AnalyticsLog::GameFinished(true, 250, "7");
    std::ifstream in(dir / AnalyticsLog::fileName);
    std::string started, finished;
    std::getline(in, started);
    std::getline(in, finished);
    // JSON objects are compared by content, so the order of keys in the file does not matter.
    EXPECT_EQ(nlohmann::json::parse(started), (nlohmann::json{{"event", "gameStarted"}, {"level", "7"}}));
    EXPECT_EQ(nlohmann::json::parse(finished),
              (nlohmann::json{{"event", "gameFinished"}, {"won", true}, {"score", 250}, {"level", "7"}}));
    // A folder where the file should be: nothing can be written, and it says so once.
    std::filesystem::remove_all(dir);
    // A directory now holds the file's name, so opening it for writing fails.
    std::filesystem::create_directories(dir / AnalyticsLog::fileName);
    AnalyticsLog::GameStarted("8");
    AnalyticsLog::GameFinished(false, 0, "8");
    const auto all = log.all();
    // Two events fail to be written, yet one warning is expected. It is searched for in all
    // messages, because it is not logged as an error, which the next check confirms.
    EXPECT_EQ(
        std::count_if(all.begin(), all.end(),
                      [](const std::string& l) { return l.find("Analytics: cannot write") != std::string::npos; }),
        1);
    EXPECT_TRUE(log.errors().empty());
    // Events count even when they cannot be written: one start reached the file, one did not, and
    // together they make 2.
    EXPECT_EQ(AnalyticsLog::startedCount(), 2);
    EXPECT_EQ(AnalyticsLog::finishedCount(), 2);
    vr::DataPaths::setDataDir({});
    std::filesystem::remove_all(dir);
}

namespace {

// The element's rectangle in screen pixels, as the HUD's camera draws it.
struct ScreenRect {
    float x0, y0, x1, y1;
    // Allows half a pixel of rounding: on a 540 wide screen a right edge at 540.4 is inside, one
    // at 541 is not.
    bool Inside(float w, float h) const { return x0 >= -0.5f && y0 >= -0.5f && x1 <= w + 0.5f && y1 <= h + 0.5f; }
    bool Overlaps(const ScreenRect& o) const {
        // Touching is not overlapping. With one right edge at 100, a neighbour starting at 100 is
        // apart (100 < 99.5 fails), while one starting at 99 overlaps.
        return x0 < o.x1 - 0.5f && o.x0 < x1 - 0.5f && y0 < o.y1 - 0.5f && o.y0 < y1 - 0.5f;
    }
};

// The object must have a RectTransform. The result is the upright box around its projected
// corners, so it also covers a turned element.
ScreenRect RectOf(const vr::SceneObject& o) {
    const auto* rect = o.getComponent<vr::RectTransform>();
    const auto corners = rect->worldCorners();
    // Starts inside out, so the first corner sets all four sides.
    ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const vr::Vector3& c : corners) {
        const vr::Vector2 p = vr::RectTransformUtility::worldToScreenPoint(PanelCommon::uiCamera(), c);
        r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
    }
    return r;
}

} // namespace

TEST_F(RunnerHud, HudElementsLieInsideTheScreenAndApartAtEveryShape) {
    struct Shape {
        int w, h;
    };
    const char* home[] = {"Top/Level", "Home/Coins", "Home/Shop",   "Home/Tips",    "Home/Hint",
                          "Home/Skip", "Home/Start", "Home/Levels", "Home/Settings"};
    // The label is a child of the attack button but is measured as an element of its own, so it
    // has to lie beside the button and not on it.
    const char* battle[] = {"Top/Level",    "Battle/Pause",    "Battle/Health",     "Battle/Timer",
                            "Battle/Fever", "Battle/AddToast", "Battle/MinusToast", "Battle/AttackButton",
                            "Battle/AttackButton/Label"};
    for (const Shape s : {Shape{540, 960}, Shape{720, 1560}, Shape{768, 1024}, Shape{1280, 720}}) {
        Screen(s.w, s.h);
        // The screen is set before the level opens, so the HUD is built for that shape. The limit
        // of 60 is needed because a level without one shows no timer.
        Open(10, 60);
        // An ASSERT inside the lambda leaves just the lambda: a missing element ends this view's
        // check, and the test goes on with the next view or shape.
        auto check = [&](const char* view, const auto& paths) {
            frames(2);
            std::vector<std::pair<std::string, ScreenRect>> rects;
            for (const char* path : paths) {
                vr::SceneObject* o = hud()->gameObject()->findChild(path);
                ASSERT_TRUE(o) << path;
                ASSERT_TRUE(o->activeInHierarchy()) << view << " " << path << " at " << s.w << "x" << s.h;
                rects.emplace_back(path, RectOf(*o));
            }
            for (size_t i = 0; i < rects.size(); ++i) {
                const ScreenRect& a = rects[i].second;
                EXPECT_TRUE(a.Inside(float(s.w), float(s.h))) << rects[i].first << " at " << s.w << "x" << s.h << ": "
                                                              << a.x0 << "," << a.y0 << " " << a.x1 << "," << a.y1;
                // Starting at i + 1 compares each pair once and no element with itself; nine
                // elements make 36 pairs.
                for (size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_FALSE(a.Overlaps(rects[j].second))
                        << rects[i].first << " and " << rects[j].first << " at " << s.w << "x" << s.h;
            }
        };
        check("home", home);
        hud()->OnClickStart();
        // Everything the battle view can show at once: both toasts and the attack button.
        hud()->AddHealthValue(5);
        // Opposite signs use separate toasts, so both are up together.
        hud()->AddHealthValue(-5);
        hud()->OnTriggerBoss();
        // The boss trigger has just hidden the fever bar, so it is switched on by hand to be
        // measured beside the attack button.
        SetActive(hud()->feverProgressUI.get());
        check("battle", battle);
    }
}

namespace {

// Where the runner stands on screen, feet to the top of its capsule, through the level camera.
ScreenRect RunnerOnScreen(const MBattleController& controller) {
    const PlayerEntity* player = controller.me();
    const vr::Camera* camera = controller.battle3DScene()->Camera();
    const auto* capsule = player->gameObject()->getComponent<vr::CapsuleCollider>();
    const vr::Vector3 feet = player->transform().position();
    // The top is the capsule's centre plus half its height: a centre at 0.9 and a height of 1.8
    // give 1.8, the same as the fallback without a capsule.
    const float height = capsule ? capsule->center().y + capsule->height() * 0.5f : 1.8f;
    ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
    // Two opposite corners are enough for the box: 0.4 to the left at the feet and 0.4 to the
    // right at the head.
    for (const vr::Vector3 p : {feet + vr::Vector3(-0.4f, 0, 0), feet + vr::Vector3(0.4f, height, 0)}) {
        const vr::Vector3 s = camera->worldToScreenPoint(p);
        r = {std::min(r.x0, s.x), std::min(r.y0, s.y), std::max(r.x1, s.x), std::max(r.y1, s.y)};
    }
    return r;
}

} // namespace

// On a real level's track and camera: the start hint and the skip button keep off the runner at
// home, and in the run its label sits on a backing of its own (food passes under it) above the
// runner's head.
TEST_F(RunnerHud, TheHintAndTheLabelKeepOffTheRunnerAtEveryShape) {
    for (const vr::Vector2 s : {vr::Vector2(540, 960), vr::Vector2(720, 1560), vr::Vector2(768, 1024),
                                vr::Vector2(1280, 720)}) {
        Screen(int(s.x), int(s.y));
        // This loads the game's own display instead of calling Open, so the fixture's `display`
        // stays null and hud() cannot be used; everything goes through `real`.
        auto* real = root->LoadDisplay<MBattleSceneViewController>();
        auto data = std::make_unique<GameBattleData>();
        data->level = 1;
        data->mapId = 1;
        real->Init(std::move(data));
        seconds(1.5f);
        MBattleMainUI* ui = real->ui();
        ASSERT_TRUE(ui && real->mBattleController()) << s.x << "x" << s.y;
        // Measured before the start, while the runner still stands where the home view shows it.
        const ScreenRect runner = RunnerOnScreen(*real->mBattleController());
        for (const char* path : {"Home/Hint", "Home/Skip"}) {
            const ScreenRect r = RectOf(*ui->gameObject()->findChild(path));
            EXPECT_TRUE(r.Inside(s.x, s.y)) << path << " at " << s.x << "x" << s.y;
            EXPECT_FALSE(r.Overlaps(runner)) << path << " " << r.y0 << ".." << r.y1 << ", runner " << runner.y0
                                             << ".." << runner.y1 << " at " << s.x << "x" << s.y;
        }

        ui->OnClickStart();
        seconds(0.5f);
        PlayerInfo* label = ui->widgetInfoCtrl()->playerInfo(real->mBattleController()->me());
        ASSERT_TRUE(label) << s.x << "x" << s.y;
        vr::SceneObject* back = label->gameObject()->findChild("Back");
        ASSERT_TRUE(back && back->getComponent<vr::Image>()) << "the label has a backing";
        // The backing must hold the title completely, with no rounding allowance, unlike the
        // screen check above.
        const ScreenRect panel = RectOf(*back), title = RectOf(*label->titleText->gameObject());
        EXPECT_TRUE(panel.x0 <= title.x0 && panel.x1 >= title.x1 && panel.y0 <= title.y0 && panel.y1 >= title.y1)
            << "the backing holds the title at " << s.x << "x" << s.y;
        // Measured again because half a second of running may have changed where the runner
        // appears.
        const ScreenRect nowRunner = RunnerOnScreen(*real->mBattleController());
        // Screen y grows upwards here, so y0 is the panel's lower edge and y1 the head. Two pixels
        // of contact are allowed: with the head at 500, a panel from 498 up passes.
        EXPECT_GE(panel.y0, nowRunner.y1 - 2.f) << "the label clears the head at " << s.x << "x" << s.y;
    }
}
