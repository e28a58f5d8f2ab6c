// The daily login bonus in the game's flow: which day is due on which date, a collection that
// pays once, the panel that opens only when something is due, and a kill that never pays twice.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/platform/PrefStore.h"
#include "game/meta/LoginBonus.h"
#include "game/meta/LoginBonusItem.h"
#include "game/meta/LoginBonusViewController.h"
#include "game/shell/MGameUser.h"
#include "game/util/LaunchOptions.h"
#include "game/util/Localization.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/KilledChild.h"

namespace {

// SetToday holds a date outside the fixture, so the destructor takes it back with nullopt. Without
// that, later tests in the same process would still run on 25 December 2026.
class DailyBonusTest : public MetaFixture {
protected:
    DailyBonusTest() { LoginBonus::SetToday(20261225); }
    ~DailyBonusTest() override { LoginBonus::SetToday(std::nullopt); }
    // Needs a game whose user is an MGameUser: the result of the cast is dereferenced at once.
    MGameUser& user() { return *dynamic_cast<MGameUser*>(game->user()); }
    // Asks for the state on `date` without collecting. Entry i of the result belongs to day i + 1.
    std::vector<int> Statuses(int32_t date) {
        std::vector<int> out;
        for (auto& tile : LoginBonus::StateOf(user(), date).tiles) out.push_back(tile.status);
        return out;
    }
};

// One letter per status, so that a whole week can be read as a row in the expectations below.
constexpr int L = LoginBonusItemData::Status_Lock, C = LoginBonusItemData::Status_CanGet,
              O = LoginBonusItemData::Status_Obtained;

} // namespace

// A date becomes the number yyyymmdd, so later dates compare greater: 2026-12-25 gives 20261225.
// Month 13, day 32, a two-digit year, slashes and empty text give no date at all.
TEST(LoginBonusDate, ParsesCalendarDatesOnly) {
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"2026-12-25", 20261225}, {"2027-01-01", 20270101}, {"2026-13-01", std::nullopt},
        {"2026-12-32", std::nullopt}, {"26-12-25", std::nullopt}, {"2026/12/25", std::nullopt}, {"", std::nullopt}};
    for (auto& [text, date] : cases) EXPECT_EQ(LoginBonus::ParseDate(text), date) << text;
}

TEST_F(DailyBonusTest, EachNewDatePaysTheNextDayOnce) {
    const auto& rewards = LoginBonus::Rewards();
    ASSERT_EQ(rewards.size(), 7u);
    EXPECT_EQ(Statuses(20261225), (std::vector<int>{C, L, L, L, L, L, L}));
    // Coins are compared with this starting amount, so the test holds whatever a fresh profile
    // begins with.
    const double before = user().coin();
    EXPECT_TRUE(LoginBonus::Collect(user(), 20261225));
    EXPECT_FALSE(LoginBonus::Collect(user(), 20261225)); // the same date pays once
    EXPECT_EQ(user().coin(), before + rewards[0]);
    EXPECT_EQ(Statuses(20261225), (std::vector<int>{O, L, L, L, L, L, L}));
    // The same profile seen one date later: day 1 stays collected and day 2 becomes due, with no
    // call in between to move it on.
    EXPECT_EQ(Statuses(20261226), (std::vector<int>{O, C, L, L, L, L, L}));
    EXPECT_FALSE(LoginBonus::Collect(user(), 20261224)); // a clock set back pays nothing
    EXPECT_TRUE(LoginBonus::Collect(user(), 20261230));  // days missed do not matter: the next day
    EXPECT_EQ(user().coin(), before + rewards[0] + rewards[1]);
    // Read from the saved profile rather than the live user, so a collection that changed memory
    // alone would fail here. The list holds day numbers, {1, 2}, while lastBonusDate holds the
    // calendar date.
    const auto stored = storedProfile();
    EXPECT_EQ(stored["lastBonusDate"], 20261230);
    EXPECT_EQ(stored["acquiredDailyRewared"], nlohmann::json::array({1, 2}));
}

TEST_F(DailyBonusTest, AFullRoundStartsAgainAtDayOne) {
    int32_t date = 20270101;
    // ASSERT stops at the first refused date. The loop pays 20270101 to 20270107 and leaves `date`
    // at 20270108.
    for (int day = 1; day <= 7; ++day) ASSERT_TRUE(LoginBonus::Collect(user(), date++));
    // On the last paid date the week still shows seven collected tiles; the new round appears on
    // the next date.
    EXPECT_EQ(Statuses(date - 1), (std::vector<int>(7, O)));
    const auto next = LoginBonus::StateOf(user(), date);
    EXPECT_TRUE(next.newRound);
    EXPECT_EQ(next.day, 1);
    EXPECT_EQ(Statuses(date), (std::vector<int>{C, L, L, L, L, L, L}));
    ASSERT_TRUE(LoginBonus::Collect(user(), date));
    // Collecting day 1 again starts the list afresh: it holds {1}, not the seven old days and an
    // eighth entry.
    EXPECT_EQ(*user().acquiredDailyReward(), std::vector<int32_t>{1});
}

// The fixture pins the date and the profile is fresh, so day 1 is due throughout; the first
// refusal comes from autoplay alone.
TEST_F(DailyBonusTest, ThePanelOpensOnlyWhenDueAndNotForTheBot) {
    LaunchOptions::instance().autoplay = true;
    EXPECT_FALSE(LoginBonus::ShowIfDue(nav));
    LaunchOptions::instance().autoplay = false;
    EXPECT_TRUE(LoginBonus::ShowIfDue(nav));
    frames(3);
    auto* display = dynamic_cast<LoginBonusViewController*>(nav->GetPeek());
    ASSERT_TRUE(display && display->panel());
    const double before = user().coin();
    ASSERT_FALSE(display->panel()->items().empty());
    // Index 1 is day 2, still locked on the pinned date, so the click must change no coins.
    display->OnClickGet(display->panel()->items()[1].get()); // not today's tile
    EXPECT_EQ(user().coin(), before);
    // Two clicks on the due tile pay one reward, as the second finds the date already paid.
    display->OnClickGet(display->panel()->items()[0].get());
    display->OnClickGet(display->panel()->items()[0].get());
    EXPECT_EQ(user().coin(), before + LoginBonus::Rewards()[0]);
    EXPECT_EQ(TextAt(display->panel()->gameObject(), "Card/Reward"),
              Localization::instance().GetValue("login_bonus_got") + "  +" + std::to_string(LoginBonus::Rewards()[0]));
    EXPECT_FALSE(LoginBonus::ShowIfDue(nav));
}

namespace {

// Runs in the child process. The shared store is opened on the test's file before the game is
// created, so that the profile is loaded from there and saved there.
[[noreturn]] void CollectUntilKilled(const std::filesystem::path& prefs, const vr::test::KilledChild::Ack& ack) {
    vr::PrefStore::openShared(prefs);
    vr::Engine engine{vr::EngineConfig{}};
    RecordingGame* game = RecordingGame::Create(10, 10);
    engine.frame();
    auto* user = dynamic_cast<MGameUser*>(game->user());
    // Seven dates in a row cover a full week. A date is acknowledged after Collect has returned
    // true, so the parent may expect each acknowledged date to be on disk.
    for (int32_t date = 20261201; date <= 20261207; ++date)
        if (LoginBonus::Collect(*user, date)) ack(date);
    for (;;)
        engine.frame();
}

} // namespace

TEST(DailyBonusKill, AKillNeverPaysADayTwiceOrLosesOne) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const auto dir = std::filesystem::temp_directory_path() / ("vr_bonus_kill_" + std::to_string(::getpid()));
    std::mt19937 random(1225);
    for (int round = 0; round < 10; ++round) {
        // Each round starts with no stored profile, which is why the coins can later be compared
        // with the rewards alone.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto prefs = dir / "prefs.sqlite3";
        vr::test::KilledChild child([&](const vr::test::KilledChild::Ack& ack) { CollectUntilKilled(prefs, ack); });
        ASSERT_TRUE(child.started());
        // The delay is drawn from 0 to 60 ms, so a kill may land before the first collection,
        // among them or after the last.
        child.KillAfter(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
        const auto lastDate = child.DrainAcks();
        vr::PrefStore store(prefs);
        MLocalUserData data;
        data.FromJson(nlohmann::json::parse(store.getString(Game::LocalUserDataKey, "{}"), nullptr, false));
        // A child killed before its first save leaves no list. It counts as empty, and the
        // expected pay is then 0.
        const auto days = data.acquiredDailyRewared.value_or(std::vector<int32_t>{});
        double paid = 0;
        for (size_t i = 0; i < days.size(); ++i) {
            EXPECT_EQ(days[i], static_cast<int32_t>(i + 1)) << "round " << round;
            paid += LoginBonus::Rewards()[i];
        }
        // Coins and days must have been saved together: days {1, 2} require exactly the first two
        // rewards. A reward saved without its day, or a day without its reward, breaks the
        // equality.
        EXPECT_EQ(data.coin, paid) << "round " << round;
        if (lastDate) {
            // At least, not equal: the child can be killed after a later date was saved but before
            // it was acknowledged.
            EXPECT_GE(data.lastBonusDate, *lastDate) << "round " << round;
        }
    }
    std::filesystem::remove_all(dir);
}
