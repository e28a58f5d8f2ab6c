#pragma once
#include <cstdint>

// The fixed offset between internal user ids and the ids shown to players.
class IDUtil {
public:
    static constexpr std::int64_t beginNum = 220060;
    static constexpr int length = 6;

    static std::int64_t GetVellId(std::int64_t oringinalId) { return oringinalId + beginNum; }
    static std::int64_t GetOringinalId(std::int64_t vellId) { return vellId - beginNum; }
};
