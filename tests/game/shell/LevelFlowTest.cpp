// Level numbers from the level counter: looping after the last level, the profile's highest
// level, clamping, and map ids.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/game/shell/RecordingGame.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

class LevelFlow : public ShellFixture {
protected:
    // A started game with 30 levels on 10 maps, the counter and the profile's level given.
    RecordingGame* startGame(int counter, int profileLevel) {
        if (counter != -1) store().setInt(Game::CurLevelKey, counter);
        store().setString(Game::LocalUserDataKey, nlohmann::json{{"level", profileLevel}, {"curRoleId", 1}}.dump());
        RecordingGame* game = RecordingGame::Create(30, 10);
        frames(1);
        return game;
    }
};

struct CounterCase {
    int counter;      // stored "CurLevel"; -1: none yet
    int profileLevel; // stored profile level
    bool next;        // LoadNextLevelGame, else LoadCurLevelGame
    int played;
    int counterAfter;
    int profileAfter;
};

class Counter : public LevelFlow, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(Counter, GivesTheLevelToPlay) {
    const CounterCase& c = GetParam();
    RecordingGame* game = startGame(c.counter, c.profileLevel);
    if (c.next)
        game->LoadNextLevelGame();
    else
        game->LoadCurLevelGame();
    ASSERT_EQ(game->entered.size(), 1u);
    EXPECT_EQ(game->entered[0].first, c.played);
    EXPECT_EQ(Game::s_CurLevel(), c.counterAfter);
    EXPECT_EQ(game->curLevel(), c.profileAfter);
    EXPECT_EQ(storedProfile()["level"], c.profileAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, Counter,
                         ::testing::Values(CounterCase{-1, 1, false, 1, 1, 1},   // first run
                                           CounterCase{-1, 0, false, 1, 1, 1},   // a stored 0 plays level 1
                                           CounterCase{-1, 7, false, 7, 7, 7},   // the sequence starts at the profile
                                           CounterCase{30, 30, true, 1, 31, 30}, // round again; the profile keeps 30
                                           CounterCase{60, 30, false, 30, 60, 30},
                                           CounterCase{3, 3, true, 4, 4, 4}, // a new level raises the profile
                                           CounterCase{-1, 5, true, 6, 6, 6},
                                           CounterCase{2147483647, 4, true, 7, 2147483647, 7})); // no overflow

TEST_F(LevelFlow, LoadGameClampsTheLevelAndKeepsAGivenMap) {
    RecordingGame* game = startGame(-1, 1);
    game->LoadGame(0, true, 0);
    game->LoadGame(35, true, 0);
    game->LoadGame(5, true, 7);
    EXPECT_EQ(game->entered, (std::vector<std::pair<int, int>>{{1, 1}, {30, 10}, {5, 7}}));
}

TEST_F(LevelFlow, LevelsPastTheMapsLoopThroughThem) {
    RecordingGame* game = startGame(-1, 1);
    for (int level : {10, 11, 20, 21})
        game->LoadGame(level, true, 0);
    EXPECT_EQ(game->entered, (std::vector<std::pair<int, int>>{{10, 10}, {11, 1}, {20, 10}, {21, 1}}));
}

TEST(MapLoop, MapIdsCycleThroughTheDistinctMaps) {
    struct Case {
        int mapId, loop, expected;
    };
    for (const Case& c : {Case{10, 10, 10}, Case{11, 10, 1}, Case{20, 10, 10}, Case{1, 4, 1}, Case{0, 10, 0},
                          Case{-3, 10, -3}, Case{5, 0, 5}})
        EXPECT_EQ(Game::MapId2LoopMapId(c.mapId, c.loop), c.expected) << c.mapId << " over " << c.loop;
}

TEST(LevelOfCounter, CountsRoundTheLevels) {
    struct Case {
        int counter, levels, expected;
    };
    for (const Case& c : {Case{1, 4, 1}, Case{4, 4, 4}, Case{5, 4, 1}, Case{8, 4, 4}, Case{0, 4, 4}, Case{3, 0, 3}})
        EXPECT_EQ(Game::LevelOfCounter(c.counter, c.levels), c.expected) << c.counter << " over " << c.levels;
}

} // namespace
