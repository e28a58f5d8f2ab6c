#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/meta/LoginBonusItemData.h"

class MGameUser;
class ViewControllerNav;

// The daily login bonus: a round of days, each paying its coins once, on the first start of
// a new date. The date is a calendar date (yyyymmdd) read once per run, so a run stays
// deterministic; tests and the command line can set it.
class LoginBonus {
public:
    static constexpr const char* path = "Data/Shop/LoginBonus";

    struct State {
        int day = 1;        // the day whose bonus is next, 1-based
        bool due = false;   // today's bonus is not yet taken
        bool newRound = false; // every day of the round was taken: day 1 again
        int coins = 0;      // what `day` pays
        std::vector<LoginBonusItemData> tiles;
    };

    // Coins per day of the round, from `path`; a missing or bad file gives a seven-day round
    // of 50 coins (one error logged).
    static const std::vector<int>& Rewards();
    // Today as yyyymmdd: the date set, else the local date at the first call.
    static int32_t Today();
    static void SetToday(std::optional<int32_t> date);
    // "2026-12-25" -> 20261225; nothing for anything else.
    static std::optional<int32_t> ParseDate(std::string_view text);

    static State StateOf(const MGameUser& user, int32_t today);
    // Pays today's bonus once (one profile write); false when it is not due. A date before
    // the last collection is never due, so a clock set back pays nothing twice.
    static bool Collect(MGameUser& user, int32_t today);
    // Opens the bonus panel on `nav` when today's bonus is due; not for the autoplay bot.
    static bool ShowIfDue(ViewControllerNav* nav);
};
