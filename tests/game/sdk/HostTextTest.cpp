/*
 * Checks on raw byte strings that Cap returns valid UTF-8 of limited length and that ForLog
 * returns one bounded line.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/sdk/HostText.h"

namespace {

const std::string kFFFD = "\xEF\xBF\xBD";

TEST(HostTextTest, CapKeepsValidTextAndReplacesEachIllFormedPart) {
    struct Row {
        std::string in, out;
    };
    // A sequence that is merely cut short becomes one U+FFFD. Where the second byte is already
    // impossible, as in \xED\xA0, each byte is replaced by itself.
    const Row rows[] = {
        {"plain {0} %s text", "plain {0} %s text"},
        {"中文 and é", "中文 and é"},
        {"a\xFF" "b", "a" + kFFFD + "b"},
        {"\xC0\xAF", kFFFD + kFFFD},              // overlong slash
        {"\xE2\x82", kFFFD},                      // cut short
        {"\xED\xA0\x80", kFFFD + kFFFD + kFFFD},  // surrogate
        {"\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD}, // past U+10FFFF
        {"\xF0\x9F\x8F\x83", "\xF0\x9F\x8F\x83"}, // a runner
    };
    for (const Row& row : rows) EXPECT_EQ(HostText::Cap(row.in), row.out) << row.in;
}

TEST(HostTextTest, CapCutsLongTextOnACharacterBoundary) {
    const std::string text = std::string(HostText::kMaxBytes - 1, 'a') + "é" + std::string(1 << 20, 'b');
    const std::string capped = HostText::Cap(text);
    // The two bytes of "é" would end one past the limit, so it is dropped whole.
    EXPECT_EQ(capped, std::string(HostText::kMaxBytes - 1, 'a'));
}

TEST(HostTextTest, ForLogIsOnePrintableLine) {
    EXPECT_EQ(HostText::ForLog("ok 中文"), "ok 中文");
    // The backslash is escaped too, so a typed \x0A cannot pass for an escaped line break.
    EXPECT_EQ(HostText::ForLog("a\nb\r\x1B[2J\\x0A"), "a\\x0Ab\\x0D\\x1B[2J\\x5Cx0A");
    EXPECT_EQ(HostText::ForLog("\xFF"), "\\xFF");
    const std::string longText(10000, 'z');
    EXPECT_EQ(HostText::ForLog(longText), std::string(HostText::kMaxLogBytes, 'z') + "... (10000 bytes)");
}

} // namespace
