/*
 * Converts the player profile between the live GameUser, a flat record and JSON. On the way out,
 * User2Data copies the user's values and ToJson lays them out as members. On the way in, FromJson
 * resets the record and reads member by member through helpers that check type and range. A bad
 * member is reported and replaced on its own, so it does not cost the player the rest of the
 * profile.
 */
#include "game/shell/LocalUserData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/shell/Game.h"
#include "game/shell/GameUser.h"
#include "game/util/GameDebug.h"

namespace {
using Json = nlohmann::json;

// Only logs: the caller picks the value, and `fallback` is just its text. The dump escapes
// non-ASCII characters and replaces invalid UTF-8, which the default error handler would answer
// with an exception.
void Report(std::string_view name, const Json& value, std::string_view fallback) {
    // Nested values are named, not printed: printing walks them as deep as they go.
    const std::string shown = value.is_structured() ? std::string("of type ") + value.type_name()
                                                    : value.dump(-1, ' ', true, Json::error_handler_t::replace);
    GameDebug::LogError("LocalUserData: member \"" + std::string(name) + "\" has a bad value " + shown + "; using " +
                        std::string(fallback));
}

// Compares in 64 bits before narrowing, so 3000000000 is refused for an int32_t and not wrapped to
// a negative number.
template <class T> std::optional<T> InRange(int64_t n, T min, T max) {
    return n >= int64_t(min) && n <= int64_t(max) ? std::optional<T>(T(n)) : std::nullopt;
}

// A whole number as JSON holds it (integral floats included), if it fits in [min, max].
template <class T> std::optional<T> WholeNumber(const Json& v, T min, T max) {
    // Must come before the is_number_integer test, which is true for unsigned values as well.
    if (v.is_number_unsigned()) {
        const auto n = v.get<uint64_t>();
        // Anything above the int64_t maximum would turn negative in the cast below;
        // 18446744073709551615 would read as -1.
        if (n > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return InRange(int64_t(n), min, max);
    }
    if (v.is_number_integer()) return InRange(v.get<int64_t>(), min, max);
    if (v.is_number_float()) {
        const double d = v.get<double>();
        constexpr double kLimit = 9223372036854775808.0; // 2^63
        // 3.0 passes as 3 and 3.5 does not. The upper limit is exclusive because 2^63 is a valid
        // double but one more than int64_t can hold, while -2^63 still fits. Converting a double
        // outside that range is undefined, so the test has to come first.
        if (std::isfinite(d) && d == std::floor(d) && d >= -kLimit && d < kLimit) return InRange(int64_t(d), min, max);
    }
    return std::nullopt;
}

// Treats a missing member, a null one and a non-object `j` alike. The pointer refers into `j` and
// is good only while `j` lives unchanged.
const Json* Member(const Json& j, std::string_view name) {
    if (!j.is_object()) return nullptr;
    const auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// Keeps an absent list (null) distinct from an empty one ([]), so the difference survives saving
// and loading.
Json ListJson(const LocalUserData::IntList& list) { return list ? Json(*list) : Json(nullptr); }
} // namespace

// Sets only what differs from the member defaults, so it expects a freshly made record; coins,
// cards and the like are not reset here.
void LocalUserData::InitTestData() {
    id = 1;
    level = 1;
    acquiredPrizes.emplace();
    acquiredDailyRewared.emplace();
    levelStars = std::vector<int32_t>(size_t(std::max(0, Game::maxLevel())), 0);
}

void LocalUserData::CopyFrom(const GameUser& user) {
    id = user.id();
    coin = user.coin();
    diamond = user.diamond();
    level = user.level();
    card = user.card();
    getPrizeRound = user.getPrizeRound();
    loginDays = user.loginDays();
    // The user holds this as a plain list, so it is saved as [] when empty, even if it was loaded
    // from null.
    acquiredPrizes = user.acquiredPrizes();
    acquiredDailyRewared = user.acquiredDailyReward();
    levelStars = user.levelStars();
    // The user has no such list, so a value left in a reused record is cleared.
    acquiredMissionReward.reset();
}

std::unique_ptr<LocalUserData> LocalUserData::User2Data(const GameUser& user) {
    auto data = std::make_unique<LocalUserData>();
    data->CopyFrom(user);
    return data;
}

// ordered_json keeps insertion order, so the order of these assignments is the order in the stored
// text.
nlohmann::ordered_json LocalUserData::ToJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["coin"] = coin;
    j["diamond"] = diamond;
    j["level"] = level;
    j["card"] = card;
    j["acquiredPrizes"] = ListJson(acquiredPrizes);
    j["getPrizeRound"] = getPrizeRound;
    j["loginDays"] = loginDays;
    // The key must stay spelled exactly as FromJson reads it; changing one side alone would make
    // stored lists read as absent.
    j["acquiredDailyRewared"] = ListJson(acquiredDailyRewared);
    j["acquiredMissionReward"] = nullptr;
    j["levelStars"] = ListJson(levelStars);
    return j;
}

int32_t LocalUserData::ReadInt(const Json& j, std::string_view name, int32_t fallback, int32_t min, int32_t max) {
    const Json* v = Member(j, name);
    if (!v) return fallback;
    // Text is not converted: for diamonds, "12" in quotes and -5 both give 0 with a report, while
    // 7.0 reads as 7.
    if (auto n = WholeNumber<int32_t>(*v, min, max)) return *n;
    Report(name, *v, std::to_string(fallback));
    return fallback;
}

LocalUserData::IntList LocalUserData::ReadList(const Json& j, std::string_view name, bool clampStars) {
    const Json* v = Member(j, name);
    if (!v) return std::nullopt;
    if (!v->is_array()) {
        Report(name, *v, "null");
        return std::nullopt;
    }
    std::vector<int32_t> out;
    out.reserve(v->size());
    int bad = 0;
    for (const Json& e : *v) {
        // Reads with the full 64-bit range so that a number too large for its list is still seen
        // as a number and can be clamped, not just refused.
        auto n = WholeNumber<int64_t>(e, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        if (clampStars) {
            // A star entry keeps its place, so the later levels keep theirs.
            if (!n || *n < 0 || *n > GameUser::maxCardNum) ++bad;
            // The entries 1, 5, "x", 2 become 1, 3, 0, 2 with two counted as bad. In a list
            // without star clamping the same entries become 1, 5, 2, with only the text dropped.
            out.push_back(n ? int32_t(std::clamp<int64_t>(*n, 0, GameUser::maxCardNum)) : 0);
        } else if (n && *n >= std::numeric_limits<int32_t>::min() && *n <= std::numeric_limits<int32_t>::max()) {
            out.push_back(int32_t(*n));
        } else {
            ++bad;
        }
    }
    // One line sums up the whole list, so a badly damaged one does not flood the log.
    if (bad > 0)
        GameDebug::LogError("LocalUserData: " + std::to_string(bad) + " bad entries in \"" + std::string(name) + "\" " +
                            (clampStars ? "clamped to 0..3" : "dropped"));
    return out;
}

void LocalUserData::FromJson(const Json& j) {
    *this = LocalUserData();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Read by hand because ReadInt covers 32 bits only. An absent id stays 0 from the reset above,
    // and an unusable one becomes 1.
    if (const Json* v = Member(j, "id")) {
        auto n = WholeNumber<int64_t>(*v, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        id = n.value_or(1);
        if (!n) Report("id", *v, "1");
    }
    if (const Json* v = Member(j, "coin")) {
        // Fractions are accepted; a negative or non-numeric value leaves the 0 from the reset.
        if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= 0)
            coin = v->get<double>();
        else
            Report("coin", *v, "0");
    }
    diamond = ReadInt(j, "diamond", 0, 0, kMax);
    level = ReadInt(j, "level", 1, 1, kMax);
    if (const Json* v = Member(j, "card")) {
        const auto n =
            WholeNumber<int64_t>(*v, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        // Clamped where the other numbers fall back to a default: 7 becomes 3 and -2 becomes 0.
        // The comparison below reports any value the clamp changed.
        card = n ? int32_t(std::clamp<int64_t>(*n, 0, GameUser::maxCardNum)) : 0;
        if (!n || *n != card) Report("card", *v, std::to_string(card));
    }
    acquiredPrizes = ReadList(j, "acquiredPrizes", false);
    getPrizeRound = ReadInt(j, "getPrizeRound", 0, kMin, kMax);
    loginDays = ReadInt(j, "loginDays", 0, 0, kMax);
    acquiredDailyRewared = ReadList(j, "acquiredDailyRewared", false);
    levelStars = ReadList(j, "levelStars", true);
}
