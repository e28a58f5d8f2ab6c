#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameUser;

// The stored form of the player profile: one JSON object whose members are these fields, by
// the same names. Absent members read as 0 or null (level and role id as 1, the lowest there
// is); a wrong-typed or out-of-range member takes that default and is reported, so a damaged
// profile still loads.
class LocalUserData {
public:
    using IntList = std::optional<std::vector<int32_t>>;

    LocalUserData() = default;
    LocalUserData(const LocalUserData&) = default;
    LocalUserData& operator=(const LocalUserData&) = default;
    virtual ~LocalUserData() = default;

    int64_t id = 0;
    double coin = 0; // a double keeps every whole count exact
    int32_t diamond = 0;
    int32_t level = 0;
    int32_t card = 0;
    IntList acquiredPrizes;
    int32_t getPrizeRound = 0;
    int32_t loginDays = 0;
    IntList acquiredDailyRewared;
    IntList acquiredMissionReward; // never filled, always written as null
    IntList levelStars;

    // A new profile: id 1, level 1, empty lists, one zero star entry per level.
    virtual void InitTestData();
    static std::unique_ptr<LocalUserData> User2Data(const GameUser& user);

    virtual nlohmann::ordered_json ToJson() const;
    // Reads the members of a JSON object (anything else reads as an empty record).
    virtual void FromJson(const nlohmann::json& j);
    std::string ToText() const { return ToJson().dump(); }

protected:
    void CopyFrom(const GameUser& user);
    // Member readers: absent or null gives `fallback` quietly, a bad value gives it with an error.
    static int32_t ReadInt(const nlohmann::json& j, std::string_view name, int32_t fallback, int32_t min, int32_t max);
    static IntList ReadList(const nlohmann::json& j, std::string_view name, bool clampStars);
};
