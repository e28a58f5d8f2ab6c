/*
 * Checks the MD5 and CRC helpers against known values and against Python and openssl. For the tool
 * comparisons the input is first written to a temporary file, so both sides work on the same
 * bytes. Random input comes from fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "game/net/CRC32.h"
#include "game/net/MD5Helper.h"
#include "game/net/RSAEncode.h"
#include "tests/game/net/ToolRunner.h"

namespace {

// Python's hashlib and a bit-by-bit CRC written in Python are the references.
std::string Python(const test::TempDir& dir, const std::string& script, const std::string& args = "") {
    // A script file keeps line breaks and quotes away from the shell. The arguments do go through
    // it, so callers quote them.
    test::WriteText(dir / "check.py", script);
    return test::RunTool("python3 " + test::Quote(dir / "check.py") + " " + args);
}

TEST(MD5Helper, TextFormsMatchPythonHashlib) {
    test::TempDir dir;
    const std::string text = "Vital Run 体能跑酷 \xF0\x9F\x8F\x83";
    test::WriteText(dir / "text.txt", text);
    const std::string expected = Python(dir, R"(import hashlib,sys
d = hashlib.md5(open(sys.argv[1], 'rb').read()).hexdigest()
print(d.upper(), d[8:24].upper(), d))",
                                        test::Quote(dir / "text.txt"));
    // The overload decides the letter case: text gives upper-case digits, bytes give lower-case.
    // The short form is digits 8 to 23 of the full digest.
    EXPECT_EQ(MD5Helper::MD5(text) + " " + MD5Helper::Md5_16Bit(text) + " " + MD5Helper::MD5(ToBytes(text)) + "\n",
              expected);
    EXPECT_EQ(RSAEncode::GetDataMD5(ToBytes(text)), MD5Helper::MD5(ToBytes(text)));
}

TEST(MD5Helper, KnownDigestsAndRanges) {
    EXPECT_EQ(MD5Helper::MD5(std::string_view("")), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(MD5Helper::MD5(Bytes{}), "d41d8cd98f00b204e9800998ecf8427e");
    const Bytes abc = ToBytes("xxabcxx");
    EXPECT_EQ(MD5Helper::MD5(abc, 2, 3), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5Helper::MD5Bytes(abc, 2, 3), MD5Helper::MD5Bytes(ToBytes("abc")));
    EXPECT_EQ(MD5Helper::MD5Bytes(abc).size(), 16u);
    // 5 + 3 = 8 runs past the 7 bytes.
    EXPECT_THROW(MD5Helper::MD5(abc, 5, 3), std::out_of_range);
    EXPECT_THROW(MD5Helper::MD5(abc, -1, 3), std::out_of_range);
    EXPECT_EQ(MD5Helper::Hex2String(Bytes{0x00, 0x0f, 0xa0, 0xff}), "000fa0ff");
}

TEST(MD5Helper, FilesMatchTheCommandLine) {
    test::TempDir dir;
    std::string content(300000, '\0');
    std::mt19937 random(7);
    for (char& c : content) c = char(random());
    test::WriteText(dir / "data.bin", content);
    const std::string cli = test::RunTool("openssl dgst -md5 -r " + test::Quote(dir / "data.bin"));
    // With -r the digest comes first, so 32 characters cut off the file name.
    EXPECT_EQ(MD5Helper::MD5FromFile(dir / "data.bin"), cli.substr(0, 32));
    try {
        MD5Helper::MD5FromFile(dir / "missing.bin");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(std::string(e.what()).rfind("GetMD5HashFromFile() fail,error:", 0), 0u) << e.what();
    }
}

TEST(CRC32, CheckValueAndEdges) {
    EXPECT_EQ(CRC32::GetCRC32(ToBytes("123456789")), 0x0376E6E7u);
    // No final XOR is applied, so no input leaves the starting value.
    EXPECT_EQ(CRC32::GetCRC32(Bytes{}), 0xFFFFFFFFu);
    // Entry 1 meets the top bit only on its eighth shift, which leaves the bare polynomial.
    EXPECT_EQ(CRC32::crcTable[1], 0x04C11DB7u);
    const Bytes data = ToBytes("--123456789--");
    EXPECT_EQ(CRC32::GetCRC32(data, 2, 9), 0x0376E6E7u);
    const std::uint32_t head = CRC32::GetCRC32(ToBytes("12345"));
    // Without a final XOR a result is also the running state, so it can be continued with the next
    // bytes.
    EXPECT_EQ(CRC32::ComputeCRC(head, ToBytes("6789")), 0x0376E6E7u);
    // Offset 7 skips "--12345", and 4 bytes take "6789".
    EXPECT_EQ(CRC32::ComputeCRC(head, data, 7, 4), 0x0376E6E7u);
    EXPECT_THROW(CRC32::GetCRC32(data, 10, 9), std::out_of_range);
}

TEST(CRC32, MatchesABitwiseReferenceInPython) {
    test::TempDir dir;
    Bytes data(5000);
    std::mt19937 random(11);
    for (auto& b : data) b = std::uint8_t(random());
    test::WriteFile(dir / "data.bin", data);
    const std::string expected = Python(dir, R"(import sys
crc = 0xFFFFFFFF
for b in open(sys.argv[1], 'rb').read():
    crc ^= b << 24
    for _ in range(8):
        crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
        crc &= 0xFFFFFFFF
print('%08x' % crc))",
                                        test::Quote(dir / "data.bin"));
    // Eight digits, the line break that print adds and the terminator need 10 bytes.
    char ours[16];
    std::snprintf(ours, sizeof ours, "%08x\n", CRC32::GetCRC32(data));
    EXPECT_EQ(expected, ours);
}

} // namespace
