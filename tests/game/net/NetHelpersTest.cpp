/*
 * Checks how addresses are parsed, how URLs are made fit for a log, and how text is decoded from
 * and encoded into other encodings. Most cases are literal pairs of input and result; the UTF-8
 * decoder is also compared with Python on generated bytes, passed through files in a temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/net/IPAddressParse.h"
#include "game/net/UrlText.h"
#include "game/net/Utf8Text.h"
#include "tests/game/net/ToolRunner.h"

namespace {

TEST(IPAddressParse, LiteralsAndLoopbackNames) {
    // Starts nonempty to show that a failed parse of empty text clears the output.
    std::string address = "stale";
    EXPECT_FALSE(IPAddressParse::TryParse("", address));
    EXPECT_EQ(address, "");
    EXPECT_TRUE(IPAddressParse::TryParse("127.0.0.1", address));
    EXPECT_EQ(address, "127.0.0.1");
    // The address comes back in its short canonical form, not as typed.
    EXPECT_TRUE(IPAddressParse::TryParse("0:0:0:0:0:0:0:1", address));
    EXPECT_EQ(address, "::1");
    EXPECT_TRUE(IPAddressParse::TryParse("localhost", address)); // from the hosts file, no network
    EXPECT_TRUE(address == "127.0.0.1" || address == "::1") << address;
}

TEST(UrlText, RedactsQueriesFragmentsAndCredentials) {
    // An @ ends credentials only when it comes before the path, so a@b stays. A fragment is shown
    // with the same ?[redacted] as a query. Control bytes become \x and two hex digits, while the
    // UTF-8 bytes e8 b7 91 pass through.
    const struct {
        const char* url;
        const char* shown;
    } cases[] = {{"http://h:80/p", "http://h:80/p"},
                 {"https://h/p?token=1&x=2", "https://h/p?[redacted]"},
                 {"https://h/p#frag", "https://h/p?[redacted]"},
                 {"https://user:pw@h/p", "https://h/p"},
                 {"https://user:pw@h", "https://h"},
                 {"http://h/a@b", "http://h/a@b"},
                 {"h/p?q", "h/p?[redacted]"},
                 {"http://h/p\r\nX-Forged: 1", "http://h/p\\x0D\\x0AX-Forged: 1"}, // no forged log line
                 {"http://h/\x7f\x01\xe8\xb7\x91", "http://h/\\x7F\\x01\xe8\xb7\x91"}};
    for (const auto& c : cases) EXPECT_EQ(UrlText::Redact(c.url), c.shown) << c.url;
}

// Python's decoder with errors='replace' is the reference for ill-formed input.
TEST(Utf8Text, DecodesLikePython) {
    test::TempDir dir;
    std::mt19937 random(5);
    // Valid text, then an overlong form, a surrogate, a value above U+10FFFF, a truncated sequence
    // and stray continuation bytes.
    std::string bytes = "ok \xe4\xbd\xa0 \xF0\x9F\x8F\x83 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xE2\x82 \x80\xBF end";
    // About three in four bytes are drawn from 0x80 to 0xCF, which makes broken multi-byte
    // sequences common. The fixed seed repeats the same input on each run.
    for (int i = 0; i < 2000; ++i) bytes += char(random() % 4 == 0 ? random() : 0x80 + random() % 0x50);
    test::WriteText(dir / "in.bin", bytes);
    test::WriteText(dir / "check.py",
                    "import sys\nsys.stdout.buffer.write(open(sys.argv[1],'rb').read().decode('utf-8','replace').encode())\n");
    const std::string expected = test::RunTool("python3 " + test::Quote(dir / "check.py") + " " + test::Quote(dir / "in.bin"));
    EXPECT_EQ(Utf8Text::Decode(bytes), expected);
    EXPECT_TRUE(Utf8Text::IsValid(expected));
    EXPECT_FALSE(Utf8Text::IsValid(bytes));
    EXPECT_EQ(Utf8Text::Decode("plain ascii"), "plain ascii");
}

TEST(Utf8Text, OtherEncodings) {
    EXPECT_EQ(Utf8Text::FromEncoding("\xC4\xE3\xBA\xC3", "GBK"), "\xe4\xbd\xa0\xe5\xa5\xbd");
    EXPECT_EQ(Utf8Text::FromEncoding("caf\xE9", "iso-8859-1"), "caf\xC3\xA9");
    EXPECT_EQ(Utf8Text::FromEncoding("\xff", "UTF-8"), "\xEF\xBF\xBD");
    EXPECT_THROW(Utf8Text::FromEncoding("x", "klingon-7"), std::invalid_argument);
}

TEST(Utf8Text, IntoOtherEncodingsOrRefused) {
    EXPECT_EQ(Utf8Text::ToEncoding("\xe4\xbd\xa0\xe5\xa5\xbd", "GBK"), "\xC4\xE3\xBA\xC3");
    EXPECT_EQ(Utf8Text::ToEncoding("caf\xC3\xA9", "ISO-8859-1"), "caf\xE9");
    EXPECT_EQ(Utf8Text::ToEncoding("\xff kept", "utf8"), "\xff kept"); // UTF-8 names take the text as it is
    // A stateful encoding is closed at the end (Python writes the same bytes).
    EXPECT_EQ(Utf8Text::ToEncoding("\xC3\xA9", "UTF-7"), "+AOk-");
    // One case each: a character the target cannot hold, ill-formed source text, and an unknown
    // encoding name.
    for (const auto& [text, encoding] : {std::pair{"\xe4\xbd\xa0", "ISO-8859-1"}, std::pair{"caf\xff", "GBK"},
                                         std::pair{"x", "klingon-7"}})
        EXPECT_THROW(Utf8Text::ToEncoding(text, encoding), std::invalid_argument) << encoding;
}

} // namespace
