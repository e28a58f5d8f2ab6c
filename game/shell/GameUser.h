#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiEvent.h"

class LocalUserData;

// The live player profile. Every update operation writes the whole profile to the preference
// store at once and then tells its listeners; there is no other save point.
class GameUser {
public:
    static constexpr const char* LastLoginDayKey = "LastLoginDay_Key";
    static constexpr int maxCardNum = 3;

    // Raised after the new value has been written.
    static inline vr::UiEvent<int32_t> onUpdateDiamond;
    static inline vr::UiEvent<double> onUpdateCoin;
    static inline vr::UiEvent<int32_t> onUpdateCard;

    GameUser() = default;
    GameUser(const GameUser&) = delete;
    GameUser& operator=(const GameUser&) = delete;
    virtual ~GameUser() = default;

    int64_t id() const { return m_Id; }
    const std::string& name() const { return m_Name; }
    double coin() const { return m_Coin; }
    int32_t diamond() const { return m_Diamond; }
    int32_t card() const { return m_Card; }
    std::vector<int32_t>& getCardStages() { return m_GetCardStages; }
    std::vector<int32_t>& acquiredPrizes() { return m_AcquiredPrizes; }
    const std::vector<int32_t>& acquiredPrizes() const { return m_AcquiredPrizes; }
    int32_t getPrizeRound() const { return m_GetPrizeRound; }
    void getPrizeRound(int32_t round) { m_GetPrizeRound = round; } // saved with the next update
    int32_t level() const { return m_Level; }
    std::optional<std::vector<int32_t>>& acquiredDailyReward() { return m_AcquiredDailyReward; }
    const std::optional<std::vector<int32_t>>& acquiredDailyReward() const { return m_AcquiredDailyReward; }
    int32_t loginDays() const { return m_LoginDays; }
    const std::vector<int32_t>& levelStars() const { return m_LevelStars; }

    // The day of the month (1-31) of the last counted login, kept in the preference store.
    static int lastLoginDay();
    static void lastLoginDay(int day);
    // Where today's day of the month comes from: the device's local date unless replaced.
    static void SetDayOfMonthSource(std::function<int()> source);
    static int DayOfMonth();

    // Fills the profile from its stored form and counts a new login day.
    void Init(const LocalUserData& localUserData);
    virtual std::unique_ptr<LocalUserData> GetLocalUserData() const;

    void UpdateCoin(double coin, bool updateRemote);
    void UpdateDiamond(int32_t diamond, bool updateRemote);
    void AddCoin(int num);
    void ReduceCoin(int num);
    void AddDiamond(int num);
    void ReduceDiamond(int num);
    void OnGetCard(int stage, int cardNum);
    void UpdateCard(int num);
    void UpdateLevel(int level);
    // Raises a level's stars (never lowers them) and saves the raise.
    void UpdateLevelStar(int level, int star);
    int GetStar(int level) const;
    void UpdateLocalData();

protected:
    virtual void _Init(const LocalUserData& /*localUserData*/) {}

private:
    // The star entry of a level, or nothing (with the error line) when there is none.
    std::optional<size_t> StarIndex(int level) const;
    void CountLoginDay();

    int64_t m_Id = 0;
    std::string m_Name;
    double m_Coin = 0;
    int32_t m_Diamond = 0;
    int32_t m_Card = 0;
    std::vector<int32_t> m_GetCardStages;
    std::vector<int32_t> m_AcquiredPrizes;
    int32_t m_GetPrizeRound = 0;
    int32_t m_Level = 0;
    std::optional<std::vector<int32_t>> m_AcquiredDailyReward;
    int32_t m_LoginDays = 0;
    std::vector<int32_t> m_LevelStars;
};
