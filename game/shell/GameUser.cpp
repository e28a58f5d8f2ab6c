/*
 * Keeps the live player profile and writes it back to the preference store when an update
 * operation changes it. Init copies a stored record into the fields, clamps coins, diamonds, level
 * and cards, and then counts a login day. Relative changes such as AddCoin work out a clamped
 * total and pass it to the matching setter, which assigns the field, saves the whole profile and
 * raises the event. The save asks the virtual GetLocalUserData for the record, so a derived
 * profile can supply a fuller one.
 */
#include "game/shell/GameUser.h"

#include <algorithm>
#include <ctime>

#include "engine/platform/PrefStore.h"
#include "game/shell/Game.h"
#include "game/shell/LocalUserData.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

namespace {
int LocalDayOfMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

// A function-local static is built on first use, so a replacement can be set even before main
// starts.
std::function<int()>& DayOfMonthSource() {
    static std::function<int()> source = LocalDayOfMonth;
    return source;
}
} // namespace

int GameUser::lastLoginDay() { return vr::PrefStore::instance().getInt(LastLoginDayKey, 0); }

void GameUser::lastLoginDay(int day) { vr::PrefStore::instance().setInt(LastLoginDayKey, day); }

void GameUser::SetDayOfMonthSource(std::function<int()> source) {
    // An empty function restores the device clock, so DayOfMonth never calls an empty
    // std::function, which would throw.
    DayOfMonthSource() = source ? std::move(source) : LocalDayOfMonth;
}

int GameUser::DayOfMonth() { return DayOfMonthSource()(); }

void GameUser::Init(const LocalUserData& data) {
    m_Id = data.id;
    m_Coin = std::max(0.0, data.coin);
    m_Diamond = std::max(0, data.diamond);
    m_Level = std::max(Game::minLevel, data.level); // a stored 0 would otherwise play the last level
    m_Card = std::clamp(data.card, 0, maxCardNum);
    m_GetPrizeRound = data.getPrizeRound;
    // A null list in the record leaves the current list in place, while null levelStars below
    // become an empty list.
    if (data.acquiredPrizes) m_AcquiredPrizes = *data.acquiredPrizes;
    if (data.acquiredDailyRewared) m_AcquiredDailyReward = *data.acquiredDailyRewared;
    m_LoginDays = data.loginDays;
    m_LevelStars = data.levelStars.value_or(std::vector<int32_t>{});
    // Padded when the level count grew; a longer list keeps its extra entries.
    const size_t levels = size_t(std::max(0, Game::maxLevel()));
    if (m_LevelStars.size() < levels) m_LevelStars.resize(levels, 0);
    // Must run before CountLoginDay, whose save covers the whole profile: fields of a derived
    // class not loaded by then could be written over their stored values.
    _Init(data);
    CountLoginDay();
}

// The default of 0 matches no calendar day, so a first run counts. With 14 stored and today the
// 15th, 6 login days become 7 and 15 is stored; a second start that day changes nothing.
void GameUser::CountLoginDay() {
    const int today = DayOfMonth();
    if (today == lastLoginDay()) return;
    ++m_LoginDays;
    lastLoginDay(today);
    GameDebug::LogShowy(StringFormat::Format("登录天数+1:{0}", m_LoginDays));
    UpdateLocalData();
}

std::unique_ptr<LocalUserData> GameUser::GetLocalUserData() const { return LocalUserData::User2Data(*this); }

// Takes the total as given; the floor at 0 is applied by AddCoin and ReduceCoin.
void GameUser::UpdateCoin(double coin, bool /*updateRemote*/) {
    GameDebug::Log(StringFormat::Format("金币由{0} 更新为：{1}", m_Coin, coin));
    m_Coin = coin;
    UpdateLocalData();
    onUpdateCoin.invoke(coin);
}

void GameUser::UpdateDiamond(int32_t diamond, bool /*updateRemote*/) {
    m_Diamond = diamond;
    UpdateLocalData();
    onUpdateDiamond.invoke(diamond);
}

void GameUser::AddCoin(int num) { UpdateCoin(std::max(0.0, m_Coin + num), false); }

void GameUser::ReduceCoin(int num) {
    GameDebug::Log(StringFormat::Format("coin :{0} 减去：{1} to:{2}", m_Coin, num, m_Coin - num));
    UpdateCoin(std::max(0.0, m_Coin - num), false);
}

void GameUser::AddDiamond(int num) { UpdateDiamond(int32_t(std::max<int64_t>(0, int64_t(m_Diamond) + num)), false); }

// With 5 diamonds, taking 8 gives -3, which is stored as 0.
void GameUser::ReduceDiamond(int num) { UpdateDiamond(int32_t(std::max<int64_t>(0, int64_t(m_Diamond) - num)), false); }

void GameUser::OnGetCard(int stage, int cardNum) {
    GameDebug::Log(StringFormat::Format("获得场景：{0} 的密码卡", stage));
    m_GetCardStages.push_back(stage);
    // The sum is made in 64 bits and clamped before narrowing: 2 cards plus 2 gives 4, kept as 3.
    // The stage is noted even when the cards are already full.
    UpdateCard(int(std::clamp<int64_t>(int64_t(m_Card) + cardNum, 0, maxCardNum)));
}

void GameUser::UpdateCard(int num) {
    num = std::clamp(num, 0, maxCardNum);
    m_Card = num;
    UpdateLocalData();
    onUpdateCard.invoke(num);
}

void GameUser::UpdateLevel(int level) {
    m_Level = level;
    UpdateLocalData();
}

std::optional<size_t> GameUser::StarIndex(int level) const {
    // Levels count from 1 and entries from 0: with 50 entries, level 50 gives index 49 and level
    // 51 gives nothing. Testing level >= 1 first keeps level - 1 from going negative and wrapping
    // to a huge size_t.
    if (level >= 1 && size_t(level - 1) < m_LevelStars.size()) return size_t(level - 1);
    GameDebug::LogError(StringFormat::Format("m_LevelStars.Count：{0}   level：{1}", m_LevelStars.size(), level));
    return std::nullopt;
}

void GameUser::UpdateLevelStar(int level, int star) {
    const auto index = StarIndex(level);
    star = std::clamp(star, 0, maxCardNum);
    // The index is tested before it is used, and an equal star count returns without a save.
    if (!index || m_LevelStars[*index] >= star) return;
    m_LevelStars[*index] = star;
    UpdateLocalData(); // a raise not saved at once would be lost when the game ends
}

int GameUser::GetStar(int level) const {
    const auto index = StarIndex(level);
    return index ? m_LevelStars[*index] : 0;
}

void GameUser::UpdateLocalData() {
    const std::string text = GetLocalUserData()->ToText();
    vr::PrefStore::instance().setString(Game::LocalUserDataKey, text);
    GameDebug::Log("更新本地数据：" + text);
}
