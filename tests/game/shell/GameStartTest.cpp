// The game's start-up: its fixed order, and a second game that must not run it again.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/shell/MGame.h"
#include "tests/game/shell/RecordingGame.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using GameStart = ShellFixture;

TEST_F(GameStart, RunsInItsFixedOrder) {
    // Switched off beforehand, so "awake:yes" in the steps shows that the start-up itself turned
    // it on.
    vr::Screen::setKeepAwake(false);
    RecordingGame* game = RecordingGame::Create();
    EXPECT_EQ(Game::Instance(), game);
    // Creating the game runs only these two steps; loading the profile and opening the first
    // display wait for the first frame.
    EXPECT_EQ(game->steps, (std::vector<std::string>{"PreInit settings:yes", "_Awake awake:yes"}));
    EXPECT_FALSE(game->rootNav()); // nothing of the displays before the first frame
    frames(1);
    EXPECT_EQ(game->steps,
              (std::vector<std::string>{"PreInit settings:yes", "_Awake awake:yes", "GetLocalUserData",
                                        "_Start profile level:1 root:yes top:SplashSceneDisplayController"}));
    EXPECT_EQ(game->rootNav()->gameObject()->name(), "DisplayControllerRoot");
    EXPECT_EQ(vr::Time::targetFrameRate(), 60);
    EXPECT_TRUE(game->dataTracking());
    EXPECT_TRUE(vr::EventSystem::current());
    EXPECT_EQ(game->user()->loginDays(), 1);
}

TEST_F(GameStart, ASecondGameLogsAndStops) {
    RecordingGame* first = RecordingGame::Create();
    // Starts after the first game was created, so it captures what the second one logs.
    const vr::test::LogCapture log;
    RecordingGame* second = RecordingGame::Create(4, 4, "Second");
    frames(2);
    EXPECT_EQ(Game::Instance(), first);
    EXPECT_TRUE(log.contains("GameInstance Not null"));
    EXPECT_TRUE(second->steps.empty());
    EXPECT_FALSE(second->rootNav());
    // The only navigation in the scene is the first game's; the second built none, even after two
    // frames.
    EXPECT_EQ(engine.scene().findObjectsOfType<ViewControllerNav>().size(), 1u);
}

TEST_F(GameStart, AMissingOrEmptyLevelConfigurationPlaysFourLevels) {
    const vr::test::LogCapture log;
    // Both level values are zero, which counts as no configuration: each falls back to 4, with a
    // single error logged for the pair.
    RecordingGame* game = RecordingGame::Create(0, 0);
    EXPECT_EQ(Game::maxLevel(), 4);
    EXPECT_EQ(game->battleDataConfig()->loopMaxLevel, 4);
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(GameStart, GoingAwayOrEndingSavesWhatWasNotSavedYet) {
    RecordingGame* game = RecordingGame::Create();
    frames(1);
    game->user()->getPrizeRound(5); // changes nothing in the store by itself
    EXPECT_EQ(storedProfile()["getPrizeRound"], 0);
    // Pausing writes the pending 5 to the store. The 6 set afterwards is written by the quit, so
    // each way out saves on its own.
    engine.setApplicationPaused(true);
    EXPECT_EQ(storedProfile()["getPrizeRound"], 5);
    game->user()->getPrizeRound(6);
    engine.applicationQuit();
    EXPECT_EQ(storedProfile()["getPrizeRound"], 6);
    EXPECT_EQ(engine.report()["profile"]["level"], 1);
    EXPECT_EQ(engine.report()["displays"], nlohmann::json({"SplashSceneDisplayController"}));
}

// A data holder that takes any GameUser, used to offer the runner game an object of the wrong
// kind.
class PlainData : public GameData {
public:
    GameUser* gameUser() const override { return user.get(); }
    void gameUser(std::unique_ptr<GameUser> value) override { user = std::move(value); }
    std::unique_ptr<GameUser> user;
};

TEST_F(GameStart, TheRunnerGameTakesOnlyRunnerProfiles) {
    vr::SceneObject* obj = vr::SceneObject::create("Game");
    // Added before MGame, so that the configuration is already on the object when the game looks
    // for it.
    obj->addComponent<BattleDataConfig>();
    auto* game = obj->addComponent<MGame>();
    ASSERT_TRUE(game->MUser());
    EXPECT_EQ(game->battleDataConfig(), obj->getComponent<BattleDataConfig>()); // found on its object
    auto* holder = dynamic_cast<MGameData*>(game->data());
    ASSERT_TRUE(holder);
    holder->gameUser(std::make_unique<GameUser>());
    // A plain GameUser is refused, and the earlier profile is not kept in its place: the holder is
    // empty.
    EXPECT_FALSE(holder->gameUser());
    game->data(std::make_unique<PlainData>());
    // The same rule one level up: a holder of the wrong type leaves the game without data instead
    // of with the old one.
    EXPECT_FALSE(game->data());
}

} // namespace
