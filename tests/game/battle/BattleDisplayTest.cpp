/*
 * Opens whole battle displays on a root stack and checks that scene, controller and HUD are built,
 * connected, replaced and torn down together. The tests press the panel's buttons by calling its
 * click methods, let time pass for the view switches, and then look at the controller, the
 * navigation stack or the fake host that stands in for the rest of the game. Static switches and
 * the hook record of the test display are shared, so they must be set or cleared before the step
 * they are meant for. The later tests compare positions on the HUD with the two cameras and check
 * the layout at several screen sizes.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/anim/NumShow.h"
#include "game/battle/Battle3DScene.h"
#include "game/battle/BattleMainUI.h"
#include "game/battle/GameSettingViewController.h"
#include "game/battle/GameTipsCtrl.h"
#include "game/battle/MapListDisplayController.h"
#include "game/battle/NumController.h"
#include "game/battle/NumInfoUi.h"
#include "game/battle/ResultUIViewController.h"
#include "game/nav/ViewControllerLoadAnimation.h"
#include "engine/platform/PrefStore.h"
#include "game/util/Localization.h"
#include "game/util/StringFormat.h"
#include "tests/game/battle/HudFixture.h"

using namespace hud_test;

namespace {
constexpr int kMap = 90; // the demo battle's scene

// True when the list has entries and each is alive and switched on. An empty list counts as not
// active, so a panel whose list was never filled cannot pass. It looks at each object's own flag,
// not at its parents.
bool Active(const std::vector<vr::Handle<vr::SceneObject>>& objs) {
    for (const auto& o : objs)
        if (!o || !o->activeSelf()) return false;
    return !objs.empty();
}
} // namespace

TEST_F(HudTest, ViewHooksBuildSceneControllerAndHudInOrder) {
    TestBattleDisplay* display = OpenLevel(3, kMap);
    EXPECT_EQ(TestBattleDisplay::hooks, (std::vector<std::string>{"WillLoadView", "DidLoadView", "InitBattle",
                                                                  "OnLoadedViewEnd"}));
    ASSERT_TRUE(display->battle3DScene());
    ASSERT_TRUE(display->battleController());
    EXPECT_FALSE(display->buildFailed());
    // The scene hangs under the controller, the controller reports to the display.
    EXPECT_EQ(display->battle3DScene()->transform().parent(), &display->battleController()->transform());
    EXPECT_EQ(display->battleController()->level(), 3);
    TestHudDisplay* ui = display->hud();
    ASSERT_TRUE(ui && ui->panel());
    EXPECT_EQ(ui->panel()->uiListener(), static_cast<IBattleMainUI*>(ui));
    EXPECT_EQ(ui->battleScene(), display);
    // The expected text is built from the same localization entry, so the check holds in whichever
    // language is loaded.
    EXPECT_EQ(ui->panel()->levelText->text(), StringFormat::Format(Localization::instance().GetValue("hud_level"), 3));
    EXPECT_EQ(ui->panel()->userName->text(), "Runner");
    EXPECT_TRUE(root->UIChangeAnimation) << "the next switch of the game goes through black";
    // The message after the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(HudTest, ReplayRebuildsAndEverythingIsAliveASecondLater) {
    TestBattleDisplay* display = OpenLevel(3, kMap);
    // The display object stays the same across a replay. Handles to its old parts are what tells a
    // rebuild from leftovers, since they turn false when their object is destroyed.
    const vr::Handle<Battle3DScene> oldScene(display->battle3DScene());
    const vr::Handle<BattleController> oldController(display->battleController());
    const vr::Handle<ViewControllerLoadAnimation> oldBlack(root->UIChangeAnimation.get());
    // Emptied so that the first entry below belongs to the replay and not to the first opening.
    TestBattleDisplay::hooks.clear();
    log.clear();

    // The root stack loads the same display again: it is both the old and the new one.
    auto* again = root->LoadDisplay<TestBattleDisplay>();
    ASSERT_EQ(again, display);
    auto data = std::make_unique<BattleData>();
    data->level = 4;
    data->mapId = kMap;
    // The new level data is handed over after LoadDisplay and before any frame passes; level 4 on
    // the controller later proves that it was used instead of the old level 3.
    again->Init(std::move(data));
    seconds(2.f);

    // The old view has to be hidden before the new one loads. In the other order the hiding could
    // take the freshly built parts down with it.
    EXPECT_EQ(TestBattleDisplay::hooks.front(), "WillHideView");
    EXPECT_NE(std::find(TestBattleDisplay::hooks.begin(), TestBattleDisplay::hooks.end(), "DidLoadView"),
              TestBattleDisplay::hooks.end());
    EXPECT_FALSE(oldScene);
    EXPECT_FALSE(oldController);
    ASSERT_TRUE(display->battle3DScene());
    ASSERT_TRUE(display->battleController());
    ASSERT_TRUE(display->hud() && display->hud()->panel());
    EXPECT_EQ(display->battleController()->level(), 4);
    // The black change that played the replay was replaced at its end without cutting it short.
    EXPECT_FALSE(oldBlack);
    EXPECT_TRUE(root->UIChangeAnimation);
    EXPECT_FALSE(root->InSwitch());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    // One more second, in case something left over from the old view destroys the new parts late.
    seconds(1.f);
    EXPECT_TRUE(display->battle3DScene() && display->battleController() && display->hud()->panel());
}

TEST_F(HudTest, HomeThenBattleViews) {
    TestBattleDisplay* display = OpenLevel(1, kMap);
    BattleMainUI* panel = display->hud()->panel();
    EXPECT_TRUE(Active(panel->homeObjs));
    // The first object is asked directly, because a false result from Active would also come from
    // an empty list or from a single object being off.
    EXPECT_FALSE(panel->battleObjs.front()->activeSelf());
    EXPECT_FALSE(display->battleController()->GameStarted());

    panel->OnClickStart();
    EXPECT_TRUE(display->battleController()->GameStarted());
    EXPECT_TRUE(Active(panel->battleObjs));
    EXPECT_FALSE(panel->homeObjs.front()->activeSelf());
    panel->ShowHome();
    EXPECT_TRUE(Active(panel->homeObjs));
}

TEST_F(HudTest, UnbuildableLevelIsNotStartedButItsMenusWork) {
    // Map 89 has no scene, and here the fallback map 1 none either.
    TestBattleDisplay::noFallback = true;
    // The level is built inside this call, so the switch above has to be set first.
    TestBattleDisplay* display = OpenLevel(2, 89);
    EXPECT_TRUE(log.contains(std::string(BattleSceneViewController::missingSceneError) +
                             Battle3DScene::ScenePrefabPath(89)));
    EXPECT_TRUE(display->buildFailed());
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0], Localization::instance().GetValue("level_load_failed"));
    BattleMainUI* panel = display->hud()->panel();
    ASSERT_TRUE(panel);
    panel->OnClickStart();
    // The controller exists even though the scene could not be built; the start button must leave
    // it unstarted.
    EXPECT_FALSE(display->battleController()->GameStarted());
    panel->OnClickLevelList();
    // The list is opened through the navigation stack, so it gets time to finish its switch before
    // it is looked up.
    seconds(1.f);
    EXPECT_TRUE(display->battleSceneNav()->FindDisplay<MapListDisplayController>());
}

TEST_F(HudTest, FailingInitIsLoggedAndTheLevelStaysUnstarted) {
    // The exception must not get out of OpenLevel: its text ends up in the log, the display counts
    // as not built, and the HUD is still there to be clicked.
    TestBattleDisplay::throwInInit = true;
    TestBattleDisplay* display = OpenLevel(2, kMap);
    EXPECT_TRUE(log.contains("bad level data"));
    EXPECT_TRUE(display->buildFailed());
    display->hud()->panel()->OnClickStart();
    EXPECT_FALSE(display->battleController()->GameStarted());
}

TEST_F(HudTest, ButtonsReachTheGame) {
    TestBattleDisplay* display = OpenLevel(1, kMap);
    BattleMainUI* panel = display->hud()->panel();
    panel->OnClickRestart();
    panel->OnClickGoBack();
    // Restart and go back each lead to one reload by the host.
    EXPECT_EQ(host.reloads, 2);

    // Stars and level are set before the click, because the list data is made from them when the
    // list opens.
    host.stars = {3, 1, 0, 0};
    host.level = 2;
    panel->OnClickLevelList();
    seconds(1.f);
    auto* list = display->battleSceneNav()->FindDisplay<MapListDisplayController>();
    ASSERT_TRUE(list && list->data());
    const auto& items = list->data()->itemDatas;
    ASSERT_EQ(items.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].level, i + 1);
        // Levels are numbered from 1 and the stars are indexed from 0. With the host at level 2,
        // entries 1 and 2 are open and 3 and 4 are locked, even if a locked one had stars.
        EXPECT_EQ(items[i].active, i + 1 <= 2) << i;
        EXPECT_EQ(items[i].star, host.stars[i]);
    }
    panel->OnClickSetting();
    seconds(1.f);
    EXPECT_TRUE(display->battleSceneNav()->FindDisplay<GameSettingViewController>());
}

TEST_F(HudTest, SkipByAdvertOutcomes) {
    struct Case {
        FakeHost::Ad outcome;
        int nextLevels, reloads;
        size_t notices;
    };
    // A watched video moves on one level and reloads once, a skipped one changes nothing, and a
    // failed one only shows a notice.
    const Case cases[] = {{FakeHost::Ad::Success, 1, 1, 0}, {FakeHost::Ad::Skip, 0, 0, 0}, {FakeHost::Ad::Fail, 0, 0, 1}};
    TestBattleDisplay* display = OpenLevel(1, kMap);
    for (const Case& c : cases) {
        // All three cases share one display and one host, so the counters start again from zero
        // each time.
        host.nextLevels = host.reloads = 0;
        host.notices.clear();
        host.adOutcome = c.outcome;
        display->hud()->panel()->OnClickAdSkipLevel();
        EXPECT_EQ(host.nextLevels, c.nextLevels) << int(c.outcome);
        EXPECT_EQ(host.reloads, c.reloads) << int(c.outcome);
        // This has to be an ASSERT: it ends the test on a wrong count, before the first notice is
        // read.
        ASSERT_EQ(host.notices.size(), c.notices) << int(c.outcome);
        if (c.notices) {
            EXPECT_EQ(host.notices[0], "no video");
        }
    }
}

TEST_F(HudTest, ResultIsHandedOnAndRecordedOnlyForAWin) {
    struct Case {
        bool win;
        double coinsAfter;
        int starAfter;
    };
    for (const Case c : {Case{true, 420, 2}, Case{false, 300, 0}}) {
        host.coin = 300;
        // Clears the stars that the winning case stored; otherwise the losing case would find 2
        // instead of 0.
        host.stars.assign(6, 0);
        TestBattleDisplay* display = OpenLevel(3, kMap);
        auto* controller = static_cast<EndableController*>(display->battleController());
        // Level 3, 120 coins and 2 stars in both cases. A win turns 300 coins into 420 and stores
        // the stars at index 2, the slot of level 3. A loss records nothing, though the result
        // view still receives the 120 and the 2.
        controller->result = BattleResult{3, kMap, 120, c.win, 2, {}};
        display->hud()->panel()->OnClickStart();
        // Set after the start, since a controller that has not started takes no decision. The
        // second that follows covers the delay before the report and the opening of the result
        // view.
        controller->decided = true;
        seconds(1.f);
        auto* result = display->battleSceneNav()->FindDisplay<ResultUIViewController>();
        ASSERT_TRUE(result && result->data()) << c.win;
        EXPECT_EQ(result->data()->win, c.win);
        EXPECT_EQ(result->data()->coin, 120);
        EXPECT_EQ(result->data()->star, 2);
        EXPECT_EQ(host.coin, c.coinsAfter);
        EXPECT_EQ(host.stars[2], c.starAfter);
        EXPECT_EQ(controller->battleListener(), nullptr) << "no numbers after the end";
    }
}

TEST_F(HudTest, CoinCounterFollowsTheProfile) {
    TestBattleDisplay* display = OpenLevel(1, kMap);
    NumShow* coins = display->hud()->panel()->numController->coinText.get();
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->num(), 300);
    host.coin = 555;
    // The stored amount and the event carry the same 555, so the check does not depend on which of
    // the two the counter reads. It must change at once, without a frame passing.
    host.coinEvent.invoke(555);
    EXPECT_EQ(coins->num(), 555);
}

TEST_F(HudTest, WorldPointsLandOnTheHudPlaneWhereTheLevelCameraSeesThem) {
    TestBattleDisplay* display = OpenLevel(1, kMap);
    BattleMainUI* panel = display->hud()->panel();
    vr::Camera* levelCam = display->battle3DScene()->Camera();
    ASSERT_TRUE(levelCam);
    // A point straight ahead of the camera lies in the middle of its view, at viewport (0.5, 0.5),
    // whatever the distance.
    const vr::Vector3 world = levelCam->transform().position() + levelCam->transform().forward() * 10.f;
    const vr::Vector3 onHud = panel->WorldPosToUICameraPos(world, {0, 5, 0});
    EXPECT_FLOAT_EQ(onHud.z, panel->UICanvas()->transform().position().z);
    // The middle of the level view is the middle of the interface view, plus the offset.
    const vr::Vector3 vp = BattleMainUI::uiCamera()->worldToViewportPoint(onHud - vr::Vector3(0, 5, 0));
    EXPECT_NEAR(vp.x, 0.5f, 1e-3f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-3f);
    // Without a level camera there is no place: zero.
    panel->Init(nullptr);
    // The offset of 5 is not applied either: the result is exactly zero.
    EXPECT_EQ(panel->WorldPosToUICameraPos(world, {0, 5, 0}), vr::Vector3(0.f));
}

// Off the centre too, and again at once when a camera moves within the frame: the HUD reads
// the cameras once a frame, so a stale reading would put numbers where the camera was.
TEST_F(HudTest, WorldPointsFollowTheCamerasAsTheyMoveWithinAFrame) {
    TestBattleDisplay* display = OpenLevel(1, kMap);
    BattleMainUI* panel = display->hud()->panel();
    vr::Camera* levelCam = display->battle3DScene()->Camera();
    const vr::Camera* ui = BattleMainUI::uiCamera();
    ASSERT_TRUE(levelCam && ui);
    const float planeZ = panel->UICanvas()->transform().position().z;
    // Works out the place the long way, through the cameras' own functions: from the world to the
    // level camera's viewport, then back out through the interface camera at the depth of the
    // canvas.
    auto expected = [&](vr::Vector3 world) {
        vr::Vector3 vp = levelCam->worldToViewportPoint(world);
        // The viewport z is a distance from the camera. The level's depth means nothing to the
        // interface camera, so it is replaced by the distance to the canvas plane, which assumes
        // that this camera looks along z.
        vp.z = planeZ - ui->transform().position().z;
        vr::Vector3 onHud = ui->viewportToWorldPoint(vp);
        onHud.z = planeZ;
        return onHud;
    };
    const vr::Transform& eye = levelCam->transform();
    // Three rounds: the camera as it was opened, then after one move and after two. The move made
    // at the end of the last round is not read any more.
    for (int move = 0; move < 3; ++move) {
        for (const vr::Vector3 ahead : {vr::Vector3(0, 0, 10), vr::Vector3(-3, 1, 12), vr::Vector3(4, -2, 25)}) {
            // The offsets are in the camera's own space, so the points stay in front of it however
            // it has been moved and turned.
            const vr::Vector3 world = eye.position() + eye.rotation() * ahead;
            const vr::Vector3 got = panel->WorldPosToUICameraPos(world, {}), want = expected(world);
            EXPECT_NEAR(got.x, want.x, 1e-2f) << "move " << move;
            EXPECT_NEAR(got.y, want.y, 1e-2f) << "move " << move;
            EXPECT_FLOAT_EQ(got.z, want.z);
        }
        // No frame passes: the next reading must see the camera where it is now.
        levelCam->transform().setPosition(eye.position() + vr::Vector3(1.5f, 0.5f, 2.f));
        // Multiplied on the right, so the turn is about the camera's own up axis and adds to the
        // earlier one.
        levelCam->transform().setRotation(eye.rotation() * vr::math::fromEuler({0, 10, 0}));
    }
}

TEST_F(HudTest, NumbersPopOverTheirReference) {
    TestBattleDisplay* display = OpenLevel(1, kMap);
    BattleMainUI* panel = display->hud()->panel();
    vr::Camera* levelCam = display->battle3DScene()->Camera();
    vr::SceneObject* target = vr::SceneObject::create("Target");
    target->transform().setPosition(levelCam->transform().position() + levelCam->transform().forward() * 10.f);
    NumInfoUi* num = panel->AddNumInfo(-7, &target->transform(), {0, 0, 0}, false, {0, 50, 0}, true);
    ASSERT_TRUE(num);
    EXPECT_TRUE(num->gameObject()->activeSelf());
    // The sign is set apart from the digits by a space.
    EXPECT_EQ(num->numText->text(), "- 7");
    EXPECT_LT(num->transform().localScale().x, 0.1f) << "it pops from nothing";
    // Long enough for the pop to finish, at full scale 1, yet within the number's life of one
    // second.
    seconds(0.35f);
    EXPECT_NEAR(num->transform().localScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(num->transform().position().x, panel->WorldPosToUICameraPos(target->transform().position(), {}).x, 1e-3f);
    // On the canvas plane, in the middle of the interface view like the target in the level's.
    const vr::Vector3 vp = BattleMainUI::uiCamera()->worldToViewportPoint(num->transform().position());
    EXPECT_NEAR(num->transform().position().z, panel->UICanvas()->transform().position().z, 1e-3f);
    EXPECT_GT(vp.z, 0.f) << "in front of the interface camera";
    // The pointer must not be used after the wait below, which brings the age to 1.35 seconds; the
    // handle can still be asked.
    const vr::Handle<NumInfoUi> alive(num);
    seconds(1.f);
    EXPECT_FALSE(alive) << "a number lives one second";
}

namespace {
// Runs the HUD fixture once for each screen size, given as width and height in pixels.
class HudShapes : public HudTest, public ::testing::WithParamInterface<vr::Vector2> {};

struct ScreenRect {
    vr::Vector2 min, max;
};

ScreenRect OnScreen(const vr::RectTransform& rect) {
    // Starts inside out, with a huge minimum and a tiny maximum, so that the first corner sets
    // both.
    ScreenRect r{vr::Vector2(1e9f), vr::Vector2(-1e9f)};
    for (const vr::Vector3& corner : rect.worldCorners()) {
        const vr::Vector2 p = vr::RectTransformUtility::worldToScreenPoint(BattleMainUI::uiCamera(), corner);
        // Minimum and maximum are taken per axis, which gives the upright box around the four
        // corners even if the element is turned.
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}
} // namespace

// Every home and top element of the HUD lies inside the screen and clear of the others.
TEST_P(HudShapes, HomeElementsInsideTheScreenAndApart) {
    const vr::Vector2 screen = GetParam();
    // Set before the level is opened, so that the HUD is built and laid out for this size.
    vr::Renderer::current().setHeadlessScreenSize(int(screen.x), int(screen.y));
    TestBattleDisplay* display = OpenLevel(1, kMap);
    BattleMainUI* panel = display->hud()->panel();
    // Layout is run by hand, because the corners read below are wanted as they stand for this
    // screen, without waiting for a frame.
    vr::UiSystem::tryCurrent()->layout();
    const char* parts[] = {"Level", "Coins", "Home/Tips", "Home/Skip", "Home/Start", "Home/Levels", "Home/Settings"};
    std::vector<ScreenRect> rects;
    for (const char* part : parts) {
        vr::SceneObject* obj = panel->gameObject()->findChild(part);
        ASSERT_TRUE(obj) << part;
        const ScreenRect r = OnScreen(*obj->getComponent<vr::RectTransform>());
        // Half a pixel of slack on each side absorbs rounding in the projection.
        EXPECT_GE(r.min.x, -0.5f) << part;
        EXPECT_GE(r.min.y, -0.5f) << part;
        EXPECT_LE(r.max.x, screen.x + 0.5f) << part;
        EXPECT_LE(r.max.y, screen.y + 0.5f) << part;
        for (size_t i = 0; i < rects.size(); ++i) {
            // Two boxes are clear of each other when a gap separates them on at least one axis;
            // touching edges count as clear. Each element is compared with those before it, so the
            // seven elements make 21 pairs.
            const bool apart = r.max.x <= rects[i].min.x || rects[i].max.x <= r.min.x || r.max.y <= rects[i].min.y ||
                               rects[i].max.y <= r.min.y;
            EXPECT_TRUE(apart) << part << " overlaps " << parts[i] << " at " << screen.x << "x" << screen.y;
        }
        // Added after the comparison, or the element would be found to overlap itself.
        rects.push_back(r);
    }
}

// Three upright screens of different proportions and one wide one; each size runs as a test of its
// own with a fresh fixture.
INSTANTIATE_TEST_SUITE_P(Screens, HudShapes,
                         ::testing::Values(vr::Vector2(540, 960), vr::Vector2(720, 1560), vr::Vector2(768, 1024),
                                           vr::Vector2(1280, 720)));
