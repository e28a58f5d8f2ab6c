#pragma once
#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

// Time stamps, Base64 and small number helpers.
class CommonFunctions {
public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    // A calendar value without a time zone.
    using DateTime = std::chrono::local_time<Ticks>;

    // 100-nanosecond ticks since 1970-01-01 00:00:00 UTC (wall clock: a time stamp).
    static std::int64_t GetTimeStamp();
    static double GetTimeStampSeconds();
    // 1970-01-01 00:00:00 plus `timeStamp` seconds; throws std::out_of_range outside the years
    // 1 to 9999 (and for NaN).
    static DateTime TimeStampSeconds2DateTime(double timeStamp);

    // The standard Base64 text of `packet`, as bytes.
    static std::vector<std::uint8_t> GetBase64EncodeBytes(const std::vector<std::uint8_t>& packet);
    // Base64 text (as bytes) decoded; malformed text is logged and gives no bytes.
    static std::vector<std::uint8_t> GetBase64DecodeBytes(const std::vector<std::uint8_t>& packet);

    // A cryptographically strong draw in [min, max); min when the range is empty.
    static int RandomRange(int min, int max);
    // value + 0.5 truncated toward zero, saturated to the int range (NaN gives 0).
    static int Round(double value);
    // Equal at five decimal places (truncated), without integer overflow for large values.
    static bool FloatEqual(float a, float b);
};
