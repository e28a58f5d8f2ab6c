// The runner game's singleton: its level-to-map rule, the first-time flag, the scene it builds
// in advance and hands over once, the quit question of the back key and the screenshot key.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "game/battle/Battle3DScene.h"
#include "game/battle/BattleData.h"
#include "game/battle/BattleResult.h"
#include "game/battle/BattleDataConfig.h"
#include "game/nav/NoticePanel.h"
#include "game/sdk/AdManager.h"
#include "game/shell/GameBattleHost.h"
#include "game/shell/MGame.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The one level scene template the assets hold.
constexpr int kSceneMap = 90;

class RunnerGame : public ShellFixture {
protected:
    // The maker is set on the class and not on a game, so it would outlast the test, along with
    // its references to the test's locals.
    ~RunnerGame() override { MGame::UseBattleDataMaker({}); }

    // The launch scene's game object with its own level counts.
    MGame* start(int maxLevel, int loopMaxLevel) {
        vr::SceneObject* obj = vr::SceneObject::create("Game");
        // The configuration is filled in before the game is added, so the game finds the test's
        // counts when it wakes. The object belongs to the scene, and the test only borrows the
        // pointer.
        auto* config = obj->addComponent<BattleDataConfig>();
        config->maxLevel = maxLevel;
        config->loopMaxLevel = loopMaxLevel;
        game = obj->addComponent<MGame>();
        frames(1);
        return game;
    }
    // The frame after the release lets the game see the key up, so a second call counts as a new
    // press.
    void press(vr::Key key, int heldFrames = 1) {
        vr::Input::instance().setKey(key, true);
        frames(heldFrames);
        vr::Input::instance().setKey(key, false);
        frames(1);
    }

    // Null until start() has run.
    MGame* game = nullptr;
};

TEST_F(RunnerGame, LevelsWithinTheMapsPlayTheirOwnAndRepeatsDrawFromTwoUp) {
    start(40, 20);
    // A map id of 0 leaves the choice to the game. Level 20 of 20 maps still has its own map, and
    // 21 is the first that has to repeat one.
    EXPECT_EQ(game->GetBattleData(20, 0)->mapId, 20);
    EXPECT_EQ(game->GetBattleData(21, 7)->mapId, 7); // a caller's map is kept
    std::set<int> drawn;
    // The draw is random, so the test takes many. If the 19 maps are equally likely, the chance
    // that 400 draws miss one of them is below one in a hundred million.
    for (int i = 0; i < 400; ++i)
        drawn.insert(game->GetBattleData(21, 0)->mapId);
    EXPECT_EQ(*drawn.begin(), 2);
    EXPECT_EQ(*drawn.rbegin(), 20);
    // Lowest 2, highest 20 and 19 different values together mean that each map from 2 to 20 came
    // up and map 1 did not.
    EXPECT_EQ(drawn.size(), 19u);
}

TEST_F(RunnerGame, OneMapToRepeatPlaysMapOneWithOneError) {
    // With one map, drawing from 2 up to 1 has nothing to choose from, so levels past it fall back
    // to map 1. The error is logged once for the two calls.
    start(6, 1);
    const vr::test::LogCapture log;
    EXPECT_EQ(game->GetBattleData(3, 0)->mapId, 1);
    EXPECT_EQ(game->GetBattleData(5, 0)->mapId, 1);
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(RunnerGame, OnlyALevelAboveAllStartedBeforeIsAFirstTime) {
    std::vector<bool> firsts;
    MGame::UseBattleDataMaker([&](bool first) {
        firsts.push_back(first);
        return std::make_unique<BattleData>();
    });
    // The maker is in place before the game starts, and the four flags expected below show that
    // starting asks for no battle data itself.
    start(10, 10);
    game->GetBattleData(2, 0);
    game->GetBattleData(2, 0);
    game->GetBattleData(1, 0);
    game->GetBattleData(3, 0);
    // The highest level started goes 0, 2, 2, 2, 3: level 2 is above 0, the repeat and level 1 are
    // not above 2, and level 3 is.
    EXPECT_EQ(firsts, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(MGame::HasPlayedLevel(), 3);
}

TEST_F(RunnerGame, TheBattleCarriesThePlayersProfile) {
    start(4, 4);
    const auto data = game->GetBattleData(2, 0);
    ASSERT_EQ(data->players.size(), 1u);
    EXPECT_EQ(data->players[0].playerId, 1);
    EXPECT_EQ(data->players[0].roleId, 1);
}

struct StoredPlayed {
    const char* what;
    std::function<void(vr::PrefStore&)> store;
};

class BadPlayedLevel : public RunnerGame, public ::testing::WithParamInterface<StoredPlayed> {};

TEST_P(BadPlayedLevel, ReadsAsNothingPlayed) {
    // Written before the game starts, as if left behind by an earlier run.
    GetParam().store(store());
    start(10, 10);
    EXPECT_EQ(MGame::HasPlayedLevel(), 0);
}

// The huge value is a valid integer but must still read as 0: no level is above it, so none could
// count as a first time again. The last argument names the cases by their text instead of a
// number.
INSTANTIATE_TEST_SUITE_P(Table, BadPlayedLevel,
                         ::testing::Values(StoredPlayed{"negative", [](vr::PrefStore& s) { s.setInt("HasPlayedLevel", -4); }},
                                           StoredPlayed{"huge", [](vr::PrefStore& s) { s.setInt("HasPlayedLevel", 2147483647); }},
                                           StoredPlayed{"text", [](vr::PrefStore& s) { s.setString("HasPlayedLevel", "abc"); }},
                                           StoredPlayed{"float", [](vr::PrefStore& s) { s.setFloat("HasPlayedLevel", 2.5f); }}),
                         [](const auto& info) { return std::string(info.param.what); });

class Prebuilt : public RunnerGame {
protected:
    Prebuilt() {
        // The counter is set before the start because the game picks the map to build from it.
        // With 100 levels on 100 maps, level 90 plays map 90, the one that has a template.
        Game::s_CurLevel(kSceneMap);
        start(100, 100);
    }
};

TEST_F(Prebuilt, IsBuiltAsleepAndHandedOverOnce) {
    // The state tells of the handing over, not the building: it is still "none" although the first
    // frame has already put the scene under the game, as the next test shows.
    EXPECT_EQ(game->prebuiltSceneState(), "none");
    frames(10);
    Battle3DScene* scene = game->TakePrebuiltScene(kSceneMap);
    ASSERT_TRUE(scene);
    // Nothing in it has run: no frame, step or hook saw it before the taker.
    EXPECT_FALSE(scene->gameObject()->activeInHierarchy());
    // The parent for logic items appears when the scene wakes, so null here means that it has not.
    EXPECT_FALSE(scene->logicItemsParent());
    EXPECT_EQ(game->prebuiltSceneState(), "taken");
    EXPECT_FALSE(game->TakePrebuiltScene(kSceneMap)); // the game kept no reference
    vr::SceneObject* taker = vr::SceneObject::create("Taker");
    // Moving it under an active object is enough to wake it. It slept because of where it hung, so
    // a taker needs no separate activation.
    scene->transform().setParent(&taker->transform());
    EXPECT_TRUE(scene->gameObject()->activeInHierarchy());
    EXPECT_TRUE(scene->logicItemsParent());
}

TEST_F(Prebuilt, OfAnotherMapIsDestroyed) {
    // The search has to include inactive objects, since the scene is asleep. The handle turns null
    // once the scene is destroyed, which a plain pointer could not show.
    const vr::Handle<Battle3DScene> built(game->gameObject()->getComponentInChildren<Battle3DScene, true>(true));
    ASSERT_TRUE(built);
    // Asking for the wrong map gives null and also ends the scene, so asking for the right map
    // afterwards comes too late. The frame lets the destruction take place.
    EXPECT_FALSE(game->TakePrebuiltScene(3));
    frames(1);
    EXPECT_FALSE(built);
    EXPECT_EQ(game->prebuiltSceneState(), "discarded");
    EXPECT_FALSE(game->TakePrebuiltScene(kSceneMap));
}

TEST_F(RunnerGame, OnlyTheSingletonBuildsInAdvance) {
    Game::s_CurLevel(kSceneMap);
    start(100, 100);
    vr::SceneObject* second = vr::SceneObject::create("Game2");
    // The second game gets as many maps as the first, so a lack of maps can't be why it builds
    // nothing.
    second->addComponent<BattleDataConfig>()->loopMaxLevel = 100;
    second->addComponent<MGame>();
    frames(2);
    EXPECT_FALSE((second->getComponentInChildren<Battle3DScene, true>(true)));
    EXPECT_TRUE((game->gameObject()->getComponentInChildren<Battle3DScene, true>(true)));
}

TEST_F(RunnerGame, TheGamesAdvertsServeTheBattleDisplays) {
    start(4, 4);
    ASSERT_TRUE(game->adManager());
    EXPECT_EQ(game->adManager()->controllerCount(), 1u);
    bool rewarded = false;
    GameBattleHost::instance().PlayVideoAd([&] { rewarded = true; }, {}, {});
    // Seven seconds at 60 frames each, enough for the advert to run to its reward.
    frames(60 * 7);
    EXPECT_TRUE(rewarded);
}

TEST_F(RunnerGame, TheBackKeyClosesAnOpenAdvertAsASkip) {
    start(4, 4);
    // Waits until the splash is over, when the back key would otherwise raise the quit question.
    frames(60 * 8);
    std::vector<std::string> ends;
    GameBattleHost::instance().PlayVideoAd([&] { ends.push_back("reward"); }, [&] { ends.push_back("skip"); },
                                           [&](const std::string&) { ends.push_back("fail"); });
    frames(60);
    press(vr::Key::Escape);
    // Keeps running long enough for a late reward to show up, so the single "skip" means that the
    // other two callbacks stayed silent.
    frames(60 * 6);
    EXPECT_EQ(ends, std::vector<std::string>{"skip"});
    EXPECT_FALSE(game->noticePanel() && game->noticePanel()->isShowingNotice()); // no quit question on top
}

struct HandOver {
    bool win;
    float score;
    int star;
    double coinsAfter;
    std::vector<int> starsAfter; // levels 1..3
};

class ResultHandOver : public RunnerGame, public ::testing::WithParamInterface<HandOver> {};

// A level's result reaches the profile: a win adds its score and raises its stars in one save
// (also when only the stars change); a loss leaves both.
TEST_P(ResultHandOver, ReachesTheProfile) {
    const HandOver& c = GetParam();
    start(3, 3);
    // The level starts with one star and the profile with 300 coins, so a case can show a rise, a
    // lower result that is ignored, and a loss that changes nothing.
    game->user()->UpdateLevelStar(2, 1);
    game->user()->UpdateCoin(300, false);
    BattleResult result;
    result.level = 2;
    result.win = c.win;
    result.score = c.score;
    result.star = c.star;
    GameBattleHost::instance().RecordResult(result);
    EXPECT_DOUBLE_EQ(game->user()->coin(), c.coinsAfter);
    EXPECT_EQ(storedProfile()["levelStars"], nlohmann::json(c.starsAfter));
    EXPECT_EQ(storedProfile()["coin"].get<double>(), c.coinsAfter);
    // The change holds star totals over all levels, not the level's own stars. Before is 1 because
    // no other level has any. It is checked for wins only, as the host is shared and may hold
    // something older after a loss.
    const auto& change = GameBattleHost::instance().lastStarChange();
    if (c.win) {
        EXPECT_EQ(change.level, 2);
        EXPECT_EQ(change.before, 1);
        EXPECT_EQ(change.after, GameBattleHost::TotalStars(*game->user()));
    }
}

// 300 + 120 gives 420. A score of 0 leaves 300 but still saves the stars, a win with 0 stars keeps
// the 1 already earned, and the loss ignores both its score and its stars.
INSTANTIATE_TEST_SUITE_P(Table, ResultHandOver,
                         ::testing::Values(HandOver{true, 120, 3, 420, {0, 3, 0}}, HandOver{true, 0, 3, 300, {0, 3, 0}},
                                           HandOver{true, 120, 0, 420, {0, 1, 0}},
                                           HandOver{false, 120, 3, 300, {0, 1, 0}}));

class QuitQuestion : public RunnerGame {
protected:
    QuitQuestion() {
        start(4, 4);
        frames(60 * 8); // past the splash: the level display is at the top level
    }
    // The panel may not exist before the first question, so it is tested before it is asked.
    bool asking() { return game->noticePanel() && game->noticePanel()->isShowingNotice(); }
};

TEST_F(QuitQuestion, BackAtTheTopLevelAsksAndCancelStays) {
    press(vr::Key::Escape);
    // Half a second for the dialog to open before the next key press has to answer it.
    frames(30);
    ASSERT_TRUE(asking());
    press(vr::Key::Escape); // the back key answers the question with its cancel button
    frames(30);
    EXPECT_FALSE(asking());
    EXPECT_FALSE(engine.quitRequested());
}

TEST_F(QuitQuestion, ConfirmSavesAndEnds) {
    press(vr::Key::Escape);
    frames(30);
    ASSERT_TRUE(asking());
    game->user()->UpdateLevelStar(1, 2); // waits for the next save
    game->noticePanel()->OnClickConfirm();
    // Quitting is a request noted by the engine, so the test runs on and can read what was saved.
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(storedProfile()["levelStars"][0], 2);
}

TEST_F(RunnerGame, HoldingSTakesOneScreenshotPerPress) {
    start(4, 4);
    // Held for 20 frames it counts once, and the release inside press() makes the second call a
    // new press, hence 2.
    press(vr::Key::S, 20);
    press(vr::Key::S, 1);
    EXPECT_EQ(game->screenshotsTaken(), 2);
}

} // namespace
