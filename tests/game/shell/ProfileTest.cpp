// The player profile: its stored form, how a damaged one loads, login days, and saving.
#include <gtest/gtest.h>

#include <ctime>

#include "game/shell/LocalUserDataStore.h"
#include "game/shell/MGameUser.h"
#include "game/shell/MLocalUserData.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/KilledChild.h"
#include "tests/support/LogCapture.h"

namespace {

using nlohmann::json;

// Calling start() again within a test stands for a restart: a new user object is built from the
// store alone, so what it shows has been through the stored text.
class Profile : public ShellFixture {
protected:
    // A start of the game as far as the profile goes: read or create, then Init.
    std::unique_ptr<MGameUser> start() {
        // Loading the record and Init are separate steps, and the login day is counted along the
        // way. So a start by itself can write to the store, even if the test edits nothing.
        MLocalUserData record;
        recovered = LocalUserDataStore::Load(store(), record);
        auto user = std::make_unique<MGameUser>();
        user->Init(record);
        return user;
    }
    // The text set aside under a "bad-<UTC seconds>" key in the last half minute.
    std::string keptAside() {
        // The key carries the second at which the value was set aside, which the test can't know
        // exactly, so it tries one second ahead down to 29 back. With now = 1000 that is 1001 to
        // 971, newest first. A key with a further suffix such as "-2" is not looked for.
        const int64_t now = std::time(nullptr);
        for (int64_t t = now + 1; t > now - 30; --t)
            if (const std::string key = std::string(Game::LocalUserDataKey) + ".bad-" + std::to_string(t);
                store().hasKey(key))
                return store().getString(key);
        return "(nothing kept)";
    }
    // What Load returned in the latest start(): true when the stored value was no profile and a
    // new one took its place, false for a first start or for single bad members.
    bool recovered = false;
};

TEST_F(Profile, FirstStartCreatesTheProfileAndCountsOneLoginDay) {
    auto user = start();
    EXPECT_FALSE(recovered);
    const json stored = storedProfile();
    EXPECT_EQ(stored["id"], 1);
    EXPECT_EQ(stored["level"], 1);
    EXPECT_EQ(stored["curRoleId"], 1);
    EXPECT_EQ(stored["loginDays"], 1);
    EXPECT_EQ(stored["levelStars"], json({0, 0, 0, 0}));
    // The stored form tells an empty list from null, and a new profile has one of each. The key's
    // spelling is part of the stored form, so changing it would orphan saved data.
    EXPECT_EQ(stored["acquiredDailyRewared"], json::array());
    EXPECT_TRUE(stored["acquiredMissionReward"].is_null());
    // 7 is the fixture's fixed day, not the real date.
    EXPECT_EQ(store().getInt(GameUser::LastLoginDayKey), 7);
    EXPECT_EQ(user->curRoleId(), 1);
}

// The day number is compared with the stored one: 7 after 7 leaves the count at 1, and 8 after 7
// makes it 2.
TEST_F(Profile, LoginDaysCountChangesOfTheDayOfMonthOnly) {
    start();
    const std::string afterFirst = store().getString(Game::LocalUserDataKey);
    EXPECT_EQ(start()->loginDays(), 1); // same day: nothing counted, nothing written
    EXPECT_EQ(store().getString(Game::LocalUserDataKey), afterFirst);
    // The fixture's day source reads this member when called, so the next start sees the new day.
    today = 8;
    EXPECT_EQ(start()->loginDays(), 2);
    EXPECT_EQ(storedProfile()["loginDays"], 2);
    EXPECT_EQ(store().getInt(GameUser::LastLoginDayKey), 8);
}

TEST_F(Profile, EditsLastAcrossRestarts) {
    {
        auto user = start();
        user->AddCoin(120);
        user->AddDiamond(5);
        user->OnGetCard(2, 2);
        user->UpdateLevel(3);
        user->UpdateLevelStar(2, 3);
        // With an argument this sets the round, without one it reads it. The value waits in
        // memory, so ReduceCoin has to come after it to carry it into the store. That call also
        // brings the coins to 120 - 20 = 100.
        user->getPrizeRound(4); // saved with the next update
        user->ReduceCoin(20);
    }
    auto user = start();
    EXPECT_EQ(user->coin(), 100);
    EXPECT_EQ(user->diamond(), 5);
    EXPECT_EQ(user->card(), 2);
    EXPECT_EQ(user->level(), 3);
    EXPECT_EQ(user->GetStar(2), 3);
    EXPECT_EQ(user->getPrizeRound(), 4);
}

TEST_F(Profile, CoinsAreExactWholeCountsAndNeverNegative) {
    auto user = start();
    user->UpdateCoin(16777217, false); // one past what a float holds exactly
    user->AddCoin(1);
    // A float would round 16777217 to 16777216 and stay there after adding 1. Getting 16777218
    // back shows that both the sum and the stored number keep whole counts beyond that point.
    EXPECT_EQ(storedProfile()["coin"].get<double>(), 16777218.0);
    user->UpdateCoin(30, false);
    // UpdateCoin sets the count rather than adding to it, so this is 30 - 50, which stops at 0.
    // The diamonds below start at 0 and stop there too.
    user->ReduceCoin(50);
    EXPECT_EQ(user->coin(), 0);
    user->ReduceDiamond(3);
    EXPECT_EQ(user->diamond(), 0);
}

TEST_F(Profile, CardsStayWithinZeroToThree) {
    auto user = start();
    user->UpdateCard(2);
    // 2 + 2 cards are cut to 3. The first argument is noted as the stage, once for the call and
    // not once per card.
    user->OnGetCard(5, 2);
    EXPECT_EQ(user->card(), 3);
    EXPECT_EQ(user->getCardStages(), std::vector<int32_t>{5});
    user->UpdateCard(-4);
    EXPECT_EQ(user->card(), 0);
}

TEST_F(Profile, EventsFireAfterTheWriteWithTheNewValue) {
    auto user = start();
    std::vector<std::string> seen;
    // The listener reads the store while the event is being raised, so "stored 30" can appear only
    // if the write came before the event.
    const int coin = GameUser::onUpdateCoin.addListener([&](double value) {
        seen.push_back("coin " + std::to_string(int(value)) + " stored " +
                       std::to_string(storedProfile()["coin"].get<int>()));
    });
    const int card =
        GameUser::onUpdateCard.addListener([&](int value) { seen.push_back("card " + std::to_string(value)); });
    const int diamond =
        GameUser::onUpdateDiamond.addListener([&](int value) { seen.push_back("diamond " + std::to_string(value)); });
    // Listeners get the value after limiting, not the one asked for: 30 - 50 is reported as 0, and
    // nine cards as 3.
    user->UpdateCoin(30, false);
    user->ReduceCoin(50);
    user->OnGetCard(1, 9);
    user->AddDiamond(2);
    // The events belong to the class and outlive this test, while the listeners hold references to
    // its locals. Left registered, they would write to a dead vector when a later test raises the
    // event.
    GameUser::onUpdateCoin.removeListener(coin);
    GameUser::onUpdateCard.removeListener(card);
    GameUser::onUpdateDiamond.removeListener(diamond);
    EXPECT_EQ(seen, (std::vector<std::string>{"coin 30 stored 30", "coin 0 stored 0", "card 3", "diamond 2"}));
}

TEST_F(Profile, RaisedStarsAreSavedAndNeverLowered) {
    auto user = start();
    user->UpdateLevelStar(3, 3);
    user->UpdateLevelStar(3, 2);
    EXPECT_EQ(user->GetStar(3), 3);
    // Levels count from 1 and the list from 0, so level 3 is the third entry.
    EXPECT_EQ(storedProfile()["levelStars"], json({0, 0, 3, 0}));
}

TEST_F(Profile, StarsOfLevelsWithoutAnEntryAreAnErrorAndNoChange) {
    auto user = start();
    // With four entries the valid levels are 1 to 4, so these are the two just below the range and
    // the first above it. A new capture for each level starts the error count at zero, and the
    // update and the read together give two.
    for (int level : {0, -1, 5}) {
        const vr::test::LogCapture log;
        user->UpdateLevelStar(level, 2);
        EXPECT_EQ(user->GetStar(level), 0) << level;
        EXPECT_EQ(log.errors().size(), 2u) << level;
        EXPECT_TRUE(log.contains("m_LevelStars.Count：4   level：" + std::to_string(level))) << level;
    }
    EXPECT_EQ(storedProfile()["levelStars"], json({0, 0, 0, 0}));
}

TEST_F(Profile, ShortStarListsArePaddedAndLongOnesKept) {
    // Four entries is the least a loaded list may have here: [2] gains three zeros, six entries
    // stay six, and null counts as an empty list.
    for (auto [stars, expected] : std::vector<std::pair<json, json>>{
             {json({2}), json({2, 0, 0, 0})},
             {json({1, 2, 3, 1, 2, 3}), json({1, 2, 3, 1, 2, 3})},
             {json(nullptr), json({0, 0, 0, 0})},
         }) {
        store().setString(Game::LocalUserDataKey, json{{"level", 1}, {"levelStars", stars}}.dump());
        auto user = start();
        EXPECT_EQ(json(user->levelStars()), expected) << stars;
        // Writes the loaded record back, so the padding is checked in the stored text as well as
        // in memory.
        user->UpdateLocalData();
        EXPECT_EQ(storedProfile()["levelStars"], expected) << stars;
    }
}

// Members that cannot be what they say: each takes its default, with an error.
struct MemberCase {
    // Placed between braces to form the whole stored object, so members not named here are absent
    // and add no errors.
    const char* stored;  // members of the stored object
    const char* pointer; // what to look at in the record written back
    json expected;
    // The exact number, counted per member and not per bad entry: a star list with three bad
    // entries still gives one error.
    int errors;
};

class BadMembers : public Profile, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(BadMembers, TakeTheirDefaults) {
    const MemberCase& c = GetParam();
    store().setString(Game::LocalUserDataKey, std::string("{") + c.stored + "}");
    store().setInt(GameUser::LastLoginDayKey, today); // no login write to muddle the count
    const vr::test::LogCapture log;
    auto user = start();
    user->UpdateLocalData();
    EXPECT_FALSE(recovered);
    // at() throws if the member is missing, so a member dropped on writing fails the case instead
    // of passing as null.
    EXPECT_EQ(storedProfile().at(json::json_pointer(c.pointer)), c.expected) << c.stored;
    EXPECT_EQ(int(log.errors().size()), c.errors) << c.stored;
}

// The kinds of member differ. A whole number written as 3.0 is taken, but 2.5 or "7" is not. Cards
// and stars are pulled to the nearest limit, 9 to 3 and -2 to 0, while bad entries of a prize list
// are dropped, leaving [4, 7]. The long id is 2^53 + 1, which a double can't hold, so it must stay
// an integer throughout.
INSTANTIATE_TEST_SUITE_P(
    Table, BadMembers,
    ::testing::Values(MemberCase{R"("level": 0)", "/level", 1, 1}, MemberCase{R"("level": "7")", "/level", 1, 1},
                      MemberCase{R"("level": 2.5)", "/level", 1, 1}, MemberCase{R"("level": 3.0)", "/level", 3, 0},
                      MemberCase{R"("coin": -5)", "/coin", 0.0, 1}, MemberCase{R"("coin": "lots")", "/coin", 0.0, 1},
                      MemberCase{R"("coin": [[[]]])", "/coin", 0.0, 1}, MemberCase{R"("coin": 12.5)", "/coin", 12.5, 0},
                      MemberCase{R"("card": 9)", "/card", 3, 1}, MemberCase{R"("card": -1)", "/card", 0, 1},
                      MemberCase{R"("diamond": 1e40)", "/diamond", 0, 1},
                      MemberCase{R"("levelStars": [3, 7, -2, "x", 1])", "/levelStars", json({3, 3, 0, 0, 1}), 1},
                      MemberCase{R"("levelStars": {"a": 1})", "/levelStars", json({0, 0, 0, 0}), 1},
                      MemberCase{R"("acquiredPrizes": [4, "5", 6.5, 7])", "/acquiredPrizes", json({4, 7}), 1},
                      MemberCase{R"("acquiredDailyRewared": 3)", "/acquiredDailyRewared", nullptr, 1},
                      MemberCase{R"("acquiredDailyRewared": null)", "/acquiredDailyRewared", nullptr, 0},
                      MemberCase{R"("id": "abc")", "/id", 1, 1},
                      MemberCase{R"("id": 9007199254740993)", "/id", 9007199254740993, 0},
                      MemberCase{R"("curRoleId": 0)", "/curRoleId", 1, 1},
                      MemberCase{R"("loginDays": -3)", "/loginDays", 0, 1}));

// Stored values that are no profile at all: kept aside, a new profile, the rest untouched.
class BadProfiles : public Profile, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadProfiles, AreKeptAsideAndANewProfileStarts) {
    // "huge" is a marker, not the stored text. It becomes brackets around kMaxTextBytes spaces,
    // which is valid JSON two bytes over the limit, so size alone must reject it.
    const std::string bad = GetParam() == std::string("huge")
                                ? "[" + std::string(LocalUserDataStore::kMaxTextBytes, ' ') + "]"
                                : GetParam();
    store().setString(Game::LocalUserDataKey, bad);
    store().setInt("CurLevel", 3);
    const vr::test::LogCapture log;
    auto user = start();
    EXPECT_TRUE(recovered);
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(user->level(), 1);
    EXPECT_EQ(storedProfile()["id"], 1);
    EXPECT_EQ(store().getInt("CurLevel"), 3);
    EXPECT_EQ(keptAside(), bad);
}

// Some of these parse well but are not objects. The text "null" is one: it counts as a damaged
// profile, unlike a key that is absent, which is a first start.
INSTANTIATE_TEST_SUITE_P(Table, BadProfiles, ::testing::Values("{oops", "", "[1, 2]", "\"text\"", "null", "huge"));

// The value has another type in the store, yet it is set aside as text, so it can be read back
// like the others.
TEST_F(Profile, AValueThatIsNotTextIsKeptAsItsNumber) {
    store().setInt(Game::LocalUserDataKey, 42);
    start();
    EXPECT_TRUE(recovered);
    EXPECT_EQ(storedProfile()["id"], 1);
    EXPECT_EQ(keptAside(), "42");
}

TEST_F(Profile, SetAsideKeysNeverOverwriteEachOther) {
    // Second 100 is already taken, so its key gets "-2", while 101 is free and stays plain.
    store().setString("LocalUserData.bad-100", "first");
    EXPECT_EQ(LocalUserDataStore::BadKey(store(), 100), "LocalUserData.bad-100-2");
    EXPECT_EQ(LocalUserDataStore::BadKey(store(), 101), "LocalUserData.bad-101");
}

// A game killed at any instant while it saves leaves a whole profile holding at least every
// coin it had confirmed, and the other keys as they were.
TEST_F(Profile, KilledWhileSavingLosesNothingConfirmed) {
    const auto file = dir / "killed.sqlite3";
    // The file is kept between rounds, so a later round starts from the profile the last kill left
    // and the coins go on growing.
    for (int round = 0; round < 200; ++round) {
        vr::PrefStore::openShared(file);
        store().setString("Other", "kept");
        vr::PrefStore::openShared(dir / "parent.sqlite3"); // no connection crosses the fork
        vr::test::KilledChild child([&](const vr::test::KilledChild::Ack& ack) {
            vr::PrefStore::openShared(file);
            auto user = start();
            // The loop ends only with the kill. A count is acknowledged after AddCoin has
            // returned, so the parent never hears of a coin whose save is still under way.
            for (;;) {
                user->AddCoin(1);
                ack(int64_t(user->coin()));
            }
        });
        ASSERT_TRUE(child.started());
        // Waiting for 1 to 9 acknowledgements (round 0 waits for 1, round 8 for 9, round 9 for 1
        // again) moves the kill to different points of the saving.
        const int64_t confirmed = child.WaitAcks(1 + round % 9).value_or(0);
        child.Kill();
        vr::PrefStore::openShared(file);
        // With exceptions off, broken text gives a discarded value, which is not an object, so the
        // check below fails and names the round.
        const json stored = json::parse(store().getString(Game::LocalUserDataKey), nullptr, false);
        ASSERT_TRUE(stored.is_object()) << "round " << round;
        // At least, not equal: the child may have saved more coins between the last
        // acknowledgement read and the kill.
        ASSERT_GE(stored["coin"].get<double>(), confirmed) << "round " << round;
        ASSERT_EQ(store().getString("Other"), "kept") << "round " << round;
    }
}

} // namespace
