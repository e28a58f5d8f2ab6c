/*
 * Checks a converter between byte buffers and numbers, text and dumps, and a pair of id mappings.
 * Expected bytes are spelled out by hand or computed by a Python process as well as read back
 * after a write, so a mistake made the same way in writing and reading would still show. Each test
 * builds its own buffers and does not depend on another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/net/IDUtil.h"
#include "game/net/NetBitConverter.h"
#include "tests/game/net/ToolRunner.h"

namespace {

using NBC = NetBitConverter;

TEST(NetBitConverter, WritesBigEndianAtPosition) {
    Bytes buf(8, 0xAA);
    // The 0xAA filler shows that a four-byte value at position 2 touches positions 2 to 5 and
    // nothing on either side.
    NBC::Write(buf, 2, std::int32_t(1));
    EXPECT_EQ(buf, (Bytes{0xAA, 0xAA, 0, 0, 0, 1, 0xAA, 0xAA}));
    NBC::Write(buf, 0, std::uint16_t(0x1234));
    EXPECT_EQ(buf[0], 0x12);
    EXPECT_EQ(buf[1], 0x34);
}

TEST(NetBitConverter, ReadsKnownEncodings) {
    EXPECT_EQ(NBC::ReadFloat(Bytes{0x3F, 0x80, 0x00, 0x00}, 0), 1.0f);
    EXPECT_EQ(NBC::ReadDouble(Bytes{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, 0), 1.0);
    EXPECT_EQ(NBC::ReadInt16(Bytes{0xFF, 0xFE}, 0), -2);
    EXPECT_EQ(NBC::ReadUInt32(Bytes{0, 0xDE, 0xAD, 0xBE, 0xEF}, 1), 0xDEADBEEFu);
    // The byte 7 shows that true is not limited to the value 1.
    EXPECT_TRUE(NBC::ReadBool(Bytes{7}, 0));
    EXPECT_FALSE(NBC::ReadBool(Bytes{0}, 0));
    EXPECT_EQ(NBC::ReadSByte(Bytes{0x80}, 0), -128);
}

// Values are packed back to back without padding, so the reads must follow the same order and
// sizes as the writes: 43 bytes in all, inside the 64 reserved.
TEST(NetBitConverter, RoundTripsEveryTypeAtTheLimits) {
    Bytes buf(64);
    int at = 0;
    const auto put = [&](auto v) {
        NBC::Write(buf, at, v);
        at += int(sizeof(v));
    };
    put(true);
    put(std::numeric_limits<std::int8_t>::min());
    put(std::numeric_limits<std::uint8_t>::max());
    put(std::numeric_limits<std::int16_t>::min());
    put(std::numeric_limits<std::uint16_t>::max());
    put(std::numeric_limits<std::int32_t>::min());
    put(std::numeric_limits<std::uint32_t>::max());
    put(std::numeric_limits<std::int64_t>::min());
    put(std::numeric_limits<std::uint64_t>::max());
    put(-3.25f);
    put(std::numeric_limits<double>::lowest());
    at = 0;
    // Returns the position before moving it, so next(2) after three one-byte reads gives 3 and
    // leaves the position at 5.
    const auto next = [&](int size) {
        const int here = at;
        at += size;
        return here;
    };
    EXPECT_TRUE(NBC::ReadBool(buf, next(1)));
    EXPECT_EQ(NBC::ReadSByte(buf, next(1)), std::numeric_limits<std::int8_t>::min());
    EXPECT_EQ(NBC::ReadByte(buf, next(1)), 255);
    EXPECT_EQ(NBC::ReadInt16(buf, next(2)), std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(NBC::ReadUInt16(buf, next(2)), 65535);
    EXPECT_EQ(NBC::ReadInt32(buf, next(4)), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(NBC::ReadUInt32(buf, next(4)), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(NBC::ReadInt64(buf, next(8)), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(NBC::ReadUInt64(buf, next(8)), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(NBC::ReadFloat(buf, next(4)), -3.25f);
    EXPECT_EQ(NBC::ReadDouble(buf, next(8)), std::numeric_limits<double>::lowest());
}

// Python's struct module is the independent reference for the byte layout.
TEST(NetBitConverter, MatchesPythonStructLayout) {
    // The > in the format means big-endian with no padding, so the fields take 2 + 4 + 8 + 4 + 8 +
    // 1 + 4 = 31 bytes and start at 0, 2, 6, 14, 18, 26 and 27.
    Bytes buf(31);
    NBC::Write(buf, 0, std::int16_t(-12345));
    NBC::Write(buf, 2, std::uint32_t(3000000000u));
    NBC::Write(buf, 6, std::int64_t(-1234567890123456789));
    NBC::Write(buf, 14, 3.5f);
    NBC::Write(buf, 18, -2.0e-300);
    NBC::Write(buf, 26, std::uint8_t(200));
    NBC::Write(buf, 27, std::int32_t(-2));
    const std::string hex = test::RunTool(
        "python3 -c \"import struct,sys; sys.stdout.write(struct.pack('>hIqfdBi', -12345, 3000000000, "
        "-1234567890123456789, 3.5, -2.0e-300, 200, -2).hex())\"");
    EXPECT_EQ(test::Hex(buf), hex);

    const Bytes fromPython = test::FromHex(hex);
    EXPECT_EQ(NBC::ReadInt64(fromPython, 6), -1234567890123456789);
    EXPECT_EQ(NBC::ReadDouble(fromPython, 18), -2.0e-300);
}

TEST(NetBitConverter, RejectsBadRangesAndLeavesTheBufferAlone) {
    struct Case {
        int start;
        int count;
    };
    const Bytes original(8, 0x11);
    // The range {9, 0} must fail although it asks for no bytes, because its start lies past the
    // end. In {1, 2147483647} the sum is 2147483648, too large for int, so a check written as
    // start + count > size would overflow.
    for (const Case c : {Case{-1, 2}, Case{0, -1}, Case{7, 2}, Case{9, 0}, Case{1, 2147483647},
                         Case{2147483647, 2147483647}, Case{-2147483647 - 1, 8}}) {
        Bytes buf = original;
        EXPECT_THROW(NBC::CheckBuffer(buf, c.start, c.count), std::out_of_range) << c.start << "," << c.count;
        EXPECT_THROW(NBC::ReadBytes(buf, c.start, c.count), std::out_of_range);
        EXPECT_THROW(NBC::ReadString(buf, c.start, c.count), std::out_of_range);
    }
    Bytes buf = original;
    try {
        // Positions 1 to 8 are needed but 7 is the last one. The message text is compared exactly,
        // and the buffer must hold no partly written value afterwards.
        NBC::Write(buf, 1, std::int64_t(1));
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "buffer no enough space");
    }
    EXPECT_EQ(buf, original);
    EXPECT_THROW(NBC::Write(buf, -1, std::int16_t(1)), std::out_of_range);
    EXPECT_THROW(NBC::ReadInt32(buf, 2147483645), std::out_of_range);
    EXPECT_EQ(buf, original);
    // A start equal to the size is accepted when the count is 0, unlike the start of 9 above.
    EXPECT_TRUE(NBC::CheckBuffer(buf, 8, 0));
    EXPECT_TRUE(NBC::CheckBuffer(buf, 0, 8));
}

TEST(NetBitConverter, ReadsBytesAndTexts) {
    const Bytes buf = ToBytes("xx\xe4\xbd\xa0\xe5\xa5\xbd!\xff");
    EXPECT_EQ(NBC::ReadBytes(buf, 2, 3), (Bytes{0xe4, 0xbd, 0xa0}));
    EXPECT_EQ(NBC::ReadString(buf, 2, 6), "\xe4\xbd\xa0\xe5\xa5\xbd");
    EXPECT_EQ(NBC::ReadString(buf, 8, 2), "!\xEF\xBF\xBD"); // ill-formed bytes read as U+FFFD
    EXPECT_EQ(NBC::ReadString(buf, 0, 0), "");
}

TEST(NetBitConverter, DumpsBytes) {
    // Numbers are padded to three places and each is followed by a comma and a space, the last one
    // too.
    EXPECT_EQ(NBC::GetSbyteStringFromBytes(Bytes{1, 2, 255}), "[  1,   2, 255, ]");
    EXPECT_EQ(NBC::GetSbyteStringFromBytes(Bytes{}), "[]");
    EXPECT_EQ(NBC::GetSbyteStringFromBytes(Bytes{1, 2, 3}, 1, 0), "[]");
    EXPECT_EQ(NBC::GetSbyteStringFromBytes(Bytes{1, 2, 3}, 1, 2), "[  2,   3, ]");
    EXPECT_THROW(NBC::GetSbyteStringFromBytes(Bytes{1, 2, 3}, 2, 2), std::out_of_range);
    EXPECT_THROW(NBC::GetSbyteStringFromBytes(Bytes{1, 2, 3}, -1, 2), std::out_of_range);
}

TEST(NetBitConverter, ComparesAndCombines) {
    const Bytes a{1, 2, 3}, b{1, 2, 3}, c{1, 2}, empty;
    EXPECT_TRUE(NBC::Compare(a, b));
    EXPECT_FALSE(NBC::Compare(a, c));
    EXPECT_TRUE(NBC::Compare(empty, Bytes{}));
    EXPECT_TRUE(NBC::Compare(a, 0, 2, c, 0, 2));
    EXPECT_FALSE(NBC::Compare(a, 1, 2, c, 0, 2));
    // Ranges of different length are unequal, whereas a range outside its buffer throws.
    EXPECT_FALSE(NBC::Compare(a, 0, 2, c, 0, 1));
    EXPECT_THROW(NBC::Compare(a, 2, 2, c, 0, 2), std::out_of_range);

    const Bytes two{9, 8}, three{7, 6, 5};
    // Null pointers are skipped and the order of the list is kept.
    EXPECT_EQ(NBC::Combine({&two, nullptr, &three}), (Bytes{9, 8, 7, 6, 5}));
    EXPECT_TRUE(NBC::Combine({}).empty());
}

TEST(IDUtil, OffsetsIdsBothWays) {
    for (const std::int64_t x : {std::int64_t(0), std::int64_t(-5), std::int64_t(123456789012)})
        EXPECT_EQ(IDUtil::GetOringinalId(IDUtil::GetVellId(x)), x);
    // The round trip would also hold if both calls returned their argument, so one mapped value is
    // pinned.
    EXPECT_EQ(IDUtil::GetVellId(1), 220061);
}

} // namespace
