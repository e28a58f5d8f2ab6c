/*
 * Converts clock ticks, wraps the OpenSSL Base64 and random calls, and rounds or compares numbers.
 * The functions keep no state between calls. Malformed Base64 and a failed random draw are logged
 * and answered with a fallback, while a time stamp out of range throws.
 */
#include "game/util/CommonFunctions.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <cmath>
#include <stdexcept>

#include "game/util/GameDebug.h"

namespace {
// 0001-01-01 and 9999-12-31 23:59:59 as seconds from 1970.
constexpr double kFirstSecond = -62135596800.0;
constexpr double kLastSecond = 253402300799.0;
} // namespace

std::int64_t CommonFunctions::GetTimeStamp() {
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double CommonFunctions::GetTimeStampSeconds() { return static_cast<double>(GetTimeStamp()) / 1e7; }

CommonFunctions::DateTime CommonFunctions::TimeStampSeconds2DateTime(double timeStamp) {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    // The limits also keep the tick count below within 64 bits.
    if (!(timeStamp >= kFirstSecond && timeStamp <= kLastSecond))
        throw std::out_of_range("TimeStampSeconds2DateTime: time stamp out of range");
    const auto ticks = Ticks(static_cast<std::int64_t>(std::llround(timeStamp * 1e7)));
    return DateTime(std::chrono::local_days(std::chrono::year(1970) / 1 / 1).time_since_epoch() + ticks);
}

std::vector<std::uint8_t> CommonFunctions::GetBase64EncodeBytes(const std::vector<std::uint8_t>& packet) {
    // Four characters for each started group of three bytes, plus the terminating zero that
    // EVP_EncodeBlock writes: 4 bytes need 4 * 2 + 1 = 9, cut to 8 afterwards.
    std::vector<std::uint8_t> out(4 * ((packet.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(out.data(), packet.data(), static_cast<int>(packet.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::vector<std::uint8_t> CommonFunctions::GetBase64DecodeBytes(const std::vector<std::uint8_t>& packet) {
    if (packet.size() % 4 != 0) {
        GameDebug::LogError("GetBase64DecodeBytes: text is not Base64 (length " + std::to_string(packet.size()) + ")");
        return {};
    }
    std::vector<std::uint8_t> out(packet.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), packet.data(), static_cast<int>(packet.size()));
    if (n < 0) {
        GameDebug::LogError("GetBase64DecodeBytes: text is not Base64");
        return {};
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    size_t padding = 0;
    // For "QQ==" the decoder reports 3 bytes; two padding characters are counted, which leaves 1.
    for (size_t i = packet.size(); i > 0 && padding < 2 && packet[i - 1] == '='; --i) ++padding;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

int CommonFunctions::RandomRange(int min, int max) {
    if (max <= min) return min;
    std::uint8_t bytes[4];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        GameDebug::LogError("RandomRange: no random bytes from the system");
        return min;
    }
    const auto r = static_cast<std::int32_t>(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                             std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
    // In 64 bits: |INT_MIN| and max - min both fit.
    const std::int64_t magnitude = r < 0 ? -static_cast<std::int64_t>(r) : r;
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    // With min 5, max 8 and r = -7 the magnitude is 7, the span 3, and the result 5 + 7 % 3 = 6.
    return static_cast<int>(min + magnitude % span);
}

int CommonFunctions::Round(double value) {
    if (std::isnan(value)) return 0;
    // Halves go upward: 2.5 gives 3 and -2.5 gives -2. Clamping happens before the cast because
    // converting an out-of-range double to int is undefined.
    const double t = std::trunc(value + 0.5);
    if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(t);
}

bool CommonFunctions::FloatEqual(float a, float b) {
    // Compares truncated digits, not distance: 0.5 and 0.500001 both become 50000, yet close
    // values on either side of a step differ.
    return std::trunc(double(a) * 100000.0) == std::trunc(double(b) * 100000.0);
}
