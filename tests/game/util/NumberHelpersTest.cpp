/*
 * Tables of inputs and wanted results pin down the numeric helpers at their edges: halves,
 * negatives, values past the int range, infinities and NaN. Random ranges are checked by repeated
 * draws, time stamps by converting between ticks, seconds and dates, and Base64 by known texts and
 * a round trip. Bad Base64 input is checked through the captured log as well as the empty result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>

#include "game/util/CommonFunctions.h"
#include "game/util/FloatExt.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(FloatExt, ComparesAndRoundsAtDecimalPlaces) {
    const float inf = std::numeric_limits<float>::infinity();
    // Two values are equal when they agree after rounding at the given decimal place; a negative
    // place rounds left of the point. At -2, 149 and 151 become 1.49 and 1.51 hundreds, which
    // round to 1 and 2 and so differ, while 140 and 120 both round to 1.
    struct {
        float f1, f2;
        int round;
        bool equal;
    } compares[] = {
        {0.1234564f, 0.1234561f, 6, true},
        {0.1234564f, 0.1234554f, 6, false},
        {1.04f, 1.02f, 1, true},
        {149.f, 151.f, -2, false},
        {140.f, 120.f, -2, true},
        {3e38f, 3e38f, 6, true},      // would overflow an int
        {3e38f, 2.9e38f, 20, false},
        {0.f, 0.f, 400, true},        // 10^400 is past double range
        {1e-45f, 0.f, 400, false},
        {1e30f, 2e30f, -400, true},
        {inf, inf, 2, true},
    };
    for (const auto& c : compares)
        EXPECT_EQ(FloatExt::FloatCompare(c.f1, c.f2, c.round), c.equal) << c.f1 << " " << c.f2 << " @" << c.round;
    // Without a place given, a pair that agrees at six decimals counts as equal.
    EXPECT_TRUE(FloatExt::EqualWith(0.1234564f, 0.1234561f));

    // Halves go up, but negatives are not mirrored: the results fit adding 0.5 and cutting toward
    // zero, so 1.25 at one place goes 12.5, 13.0, 1.3, while -1.7 at none goes -1.2, -1. Places
    // far outside the float's range leave the value alone or give 0.
    struct {
        float f;
        int round;
        float rounded;
    } rounds[] = {
        {1.25f, 1, 1.3f}, {1.24f, 1, 1.2f}, {-1.7f, 0, -1.f}, {1234.f, -2, 1200.f}, {3e38f, 2, 3e38f}, {3e38f, 60, 3e38f}, {5.f, -60, 0.f},
    };
    for (const auto& c : rounds) EXPECT_FLOAT_EQ(FloatExt::Round(c.f, c.round), c.rounded) << c.f << " @" << c.round;
}

TEST(CommonFunctions, RoundAndFloatEqual) {
    // Same rule as above for negatives. Results past the int range stop at INT_MAX or INT_MIN, and
    // NaN gives 0.
    struct {
        double value;
        int rounded;
    } rounds[] = {{1.5, 2}, {-1.7, -1}, {-0.5, 0}, {2.49, 2}, {1e12, INT_MAX}, {-1e12, INT_MIN}, {std::nan(""), 0}};
    for (const auto& c : rounds) EXPECT_EQ(CommonFunctions::Round(c.value), c.rounded) << c.value;
    // A difference of 0.000004 still counts as equal; 0.00002 in the next check does not.
    EXPECT_TRUE(CommonFunctions::FloatEqual(0.5f, 0.500004f));
    EXPECT_FALSE(CommonFunctions::FloatEqual(1.0f, 1.00002f));
    EXPECT_FALSE(CommonFunctions::FloatEqual(3e38f, 2.9e38f)); // past the int range
    EXPECT_TRUE(CommonFunctions::FloatEqual(1e30f, 1e30f));
}

TEST(CommonFunctions, RandomRangeStaysInRange) {
    // The upper end is exclusive, so 5 to 6 can only give 5.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(CommonFunctions::RandomRange(5, 6), 5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int r = CommonFunctions::RandomRange(-3, 3);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 3);
        seen.insert(r);
    }
    // The range -3 to 3 holds the six values -3 to 2. With 2000 draws, missing one of them by
    // chance is practically impossible.
    EXPECT_EQ(seen.size(), 6u);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int.
        const int wide = CommonFunctions::RandomRange(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(CommonFunctions::RandomRange(7, 7), 7);
    EXPECT_EQ(CommonFunctions::RandomRange(9, 2), 9);
}

TEST(CommonFunctions, TimeStamps) {
    const std::int64_t before = CommonFunctions::GetTimeStamp();
    EXPECT_GT(before, 16000000000000000LL); // after 2020
    // There are 1e7 ticks in a second, so one tick is 100 ns. The 5 s margin covers the time
    // between the two clock reads.
    EXPECT_NEAR(CommonFunctions::GetTimeStampSeconds(), double(before) / 1e7, 5.0);
    using namespace std::chrono;
    const auto date = CommonFunctions::TimeStampSeconds2DateTime(1604707200.5); // 2020-11-07 00:00:00.5
    const auto day = floor<days>(date);
    // Rewrapping the day count as local_days gives a calendar date whatever clock the returned
    // time point uses, provided it counts from 1970.
    EXPECT_EQ(year_month_day(local_days(day.time_since_epoch())), 2020y / November / 7);
    EXPECT_EQ(duration_cast<milliseconds>(date - day).count(), 500);
    EXPECT_THROW(CommonFunctions::TimeStampSeconds2DateTime(1e20), std::out_of_range);
    // NaN compares false with everything, so simple "too small" and "too large" tests would let it
    // through.
    EXPECT_THROW(CommonFunctions::TimeStampSeconds2DateTime(std::nan("")), std::out_of_range);
}

TEST(CommonFunctions, Base64RoundTrip) {
    auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    EXPECT_EQ(CommonFunctions::GetBase64EncodeBytes(bytes("hello")), bytes("aGVsbG8="));
    EXPECT_EQ(CommonFunctions::GetBase64EncodeBytes({}), bytes(""));
    EXPECT_EQ(CommonFunctions::GetBase64DecodeBytes(bytes("aGVsbG8=")), bytes("hello"));
    EXPECT_EQ(CommonFunctions::GetBase64DecodeBytes(bytes("aGk=")), bytes("hi"));
    // Includes a zero byte and bytes above 127, which would break code that treats the data as C
    // strings or signed characters.
    const std::vector<std::uint8_t> binary{0, 255, 128, 7};
    EXPECT_EQ(CommonFunctions::GetBase64DecodeBytes(CommonFunctions::GetBase64EncodeBytes(binary)), binary);
    // Created after the valid calls, so the count below covers just the two bad inputs: a length
    // that is not a multiple of four, and a character outside the alphabet.
    vr::test::LogCapture log;
    EXPECT_TRUE(CommonFunctions::GetBase64DecodeBytes(bytes("abc")).empty());
    EXPECT_TRUE(CommonFunctions::GetBase64DecodeBytes(bytes("a*c=")).empty());
    EXPECT_EQ(log.errors().size(), 2u);
}

} // namespace
