/*
 * Works out which day of a reward round comes next from the profile and a date, and pays it.
 * Rewards reads the coin list once, and the list's length is the round's length. StateOf only
 * computes; Collect and ShowIfDue both ask it first, so paying and showing follow the same rule.
 * Today and SetToday share one stored date, and a listener registered during static initialisation
 * opens the panel.
 */
#include "game/meta/LoginBonus.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "game/meta/LoginBonusViewController.h"
#include "game/nav/ViewControllerNav.h"
#include "game/shell/Game.h"
#include "game/shell/MGame.h"
#include "game/shell/MGameUser.h"
#include "game/util/GameDebug.h"
#include "game/util/LaunchOptions.h"

namespace {

// A function-local static exists from the first call, whatever the order of static initialisation.
// Empty means that no date is fixed yet.
std::optional<int32_t>& SetDate() {
    static std::optional<int32_t> date;
    return date;
}

// The bonus shows once per run, the first time the level's home appears after the splash, to a
// player: a headless run has nobody to collect it.
[[maybe_unused]] const bool kOnFirstHome = MGame::AddFirstHomeListener([](ViewControllerNav* nav) {
    if (!LaunchOptions::instance().headless) LoginBonus::ShowIfDue(nav);
});

// Packs the date into decimal digits so that a plain integer comparison follows the calendar.
// tm_year counts from 1900 and tm_mon from 0: 126, 11 and 25 give 20261225.
int32_t LocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

} // namespace

const std::vector<int>& LoginBonus::Rewards() {
    static const std::vector<int> rewards = [] {
        const auto file = vr::AssetDatabase::instance().load<vr::TextAsset>(path);
        // The false argument makes a syntax error yield a discarded value instead of an exception;
        // that value is no object, so it ends in the fallback below.
        const auto j = file ? nlohmann::json::parse(file->text, nullptr, false) : nlohmann::json();
        std::vector<int> out;
        const auto coins = j.is_object() ? j.find("coins") : j.end();
        if (j.is_object() && coins != j.end() && coins->is_array())
            for (auto& c : *coins)
                if (c.is_number_integer() && c.get<int64_t>() >= 0 && c.get<int64_t>() <= 1000000) out.push_back(c.get<int>());
        // One bad entry rejects the whole list, since dropping it would shift the later days: [50,
        // -1, 100] keeps two of three and falls back. An empty list is refused too, because
        // StateOf clamps to and indexes at least one day.
        if (out.empty() || (coins != j.end() && out.size() != coins->size())) {
            GameDebug::LogError(std::string("Login bonus \"") + path + "\": needs \"coins\", a list of whole numbers 0..1000000; " +
                                "seven days of 50 coins instead");
            out.assign(7, 50);
        }
        return out;
    }();
    return rewards;
}

int32_t LoginBonus::Today() {
    if (!SetDate()) SetDate() = LocalDate();
    return *SetDate();
}

// Passing nullopt clears the date, so the next Today reads the clock again.
void LoginBonus::SetToday(std::optional<int32_t> date) { SetDate() = date; }

std::optional<int32_t> LoginBonus::ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t at, size_t n) -> std::optional<int> {
        int v = 0;
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + n, v);
        // The number must fill its field: in "20x6" reading stops at the x, short of the end, and
        // the date is refused.
        if (ec != std::errc() || end != text.data() + at + n) return std::nullopt;
        return v;
    };
    const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
    return *y * 10000 + *m * 100 + *d;
}

LoginBonus::State LoginBonus::StateOf(const MGameUser& user, int32_t today) {
    const auto& rewards = Rewards();
    const int days = static_cast<int>(rewards.size());
    std::vector<int32_t> taken;
    if (user.acquiredDailyReward()) taken = *user.acquiredDailyReward();
    State s;
    s.due = today > user.lastBonusDate();
    // Once today's is taken, the row shows it taken until tomorrow starts the next day.
    s.newRound = static_cast<int>(taken.size()) >= days && s.due;
    // With seven days and three taken, the day is 4 while due and 3 once today's is taken. With
    // seven taken and due, a new round starts at 1. The clamp keeps the index below valid, even if
    // the profile holds more days than the list.
    s.day = s.newRound ? 1 : std::clamp(static_cast<int>(taken.size()) + (s.due ? 1 : 0), 1, days);
    s.coins = rewards[s.day - 1];
    for (int day = 1; day <= days; ++day) {
        // In a new round the old round's days no longer count as obtained, so day 1 can be
        // collected and the rest are locked.
        const bool got = !s.newRound && std::find(taken.begin(), taken.end(), day) != taken.end();
        const int status = got ? LoginBonusItemData::Status_Obtained
                           : day == s.day && s.due ? LoginBonusItemData::Status_CanGet
                                                   : LoginBonusItemData::Status_Lock;
        s.tiles.push_back({day, status});
    }
    return s;
}

bool LoginBonus::Collect(MGameUser& user, int32_t today) {
    const State s = StateOf(user, today);
    if (!s.due) return false;
    user.CollectLoginBonus(s.day, today, s.coins, s.newRound);
    GameDebug::Log("Login bonus: day " + std::to_string(s.day) + ", " + std::to_string(s.coins) + " coins");
    return true;
}

bool LoginBonus::ShowIfDue(ViewControllerNav* nav) {
    const Game* game = Game::Instance();
    const auto* user = game ? dynamic_cast<const MGameUser*>(game->user()) : nullptr;
    // StateOf comes last because it needs the user that the earlier tests found.
    if (!nav || !user || LaunchOptions::instance().autoplay || !StateOf(*user, Today()).due) return false;
    return nav->LoadDisplay<LoginBonusViewController>({}, false) != nullptr;
}
