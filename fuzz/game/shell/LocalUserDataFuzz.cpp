// A stored profile is outside input (an old version, a hand-edited or damaged store): any bytes
// must either be refused as a whole or load as a profile whose members are in range, and a
// loaded profile must write back and read again unchanged.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/game/FuzzCheck.h"
#include "game/shell/LocalUserDataStore.h"
#include "game/shell/MLocalUserData.h"

namespace {
bool StarsInRange(const LocalUserData::IntList& stars) {
    if (!stars) return true;
    for (int32_t s : *stars)
        if (s < 0 || s > 3) return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json json;
    if (LocalUserDataStore::Parse(text, json)) return 0; // refused whole: set aside by the game
    MLocalUserData record;
    record.FromJson(json);
    fuzz::Require(std::isfinite(record.coin) && record.coin >= 0, "coins are a finite count of at least 0");
    fuzz::Require(record.card >= 0 && record.card <= 3, "cards stay within 0..3");
    fuzz::Require(record.level >= 0 && record.diamond >= 0 && record.loginDays >= 0, "counts are not negative");
    fuzz::Require(StarsInRange(record.levelStars), "stars stay within 0..3");
    fuzz::Require(!record.acquiredMissionReward, "mission rewards are never kept");
    const std::string written = record.ToText();
    nlohmann::json again;
    fuzz::Require(!LocalUserDataStore::Parse(written, again), "a written profile reads as one");
    MLocalUserData reread;
    reread.FromJson(again);
    fuzz::Require(reread.ToText() == written, "a written profile reads back unchanged");
    return 0;
}
