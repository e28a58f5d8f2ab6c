/*
 * Puts the name input checks through tables of strings, where each row isolates one reason to
 * accept or refuse. The checks judge a whole string by its characters and its length in UTF-16
 * units, while the two Regex functions return the part worth keeping. Ill-formed UTF-8 is refused
 * by the checks and filtered to an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/nav/CheckInputStrTool.h"
#include "tests/support/LogCapture.h"

namespace {

using Tool = CheckInputStrTool;

// One row of the table. The checks are called through a pointer, so both length bounds must be
// given, and both are inclusive.
struct CheckCase {
    const char* what;
    bool (*check)(std::string_view, int, int);
    std::string input;
    int minL, maxL;
    bool expected;
};

const std::string kEmoji = "\xF0\x9F\x8F\x83"; // U+1F3C3, two UTF-16 units
const std::string kBadUtf8 = "Bob\xC3";         // a lead byte with nothing after it

TEST(NameCheck, WholeInputChecks) {
    // Lengths are neither bytes nor characters: "ab" with the emoji is 2 + 2 = 4 units, though it
    // takes six bytes. Empty input fails even where the minimum is 0.
    const CheckCase cases[] = {
        {"letters, digits, space", Tool::IsNumAndEnChSpace, "Bob 7", 1, 12, true},
        {"underscore is no letter", Tool::IsNumAndEnChSpace, "Bob_7", 1, 12, false},
        {"too long", Tool::IsNumAndEnChSpace, "abcdefghijklm", 1, 12, false},
        {"too short", Tool::IsNumAndEnChSpace, "ab", 3, 12, false},
        {"empty", Tool::IsNumAndEnChSpace, "", 0, 12, false},
        {"specials", Tool::IsNumAndEnChSpecial, "a@b/#?!~.:;$%^&*()+=\"'`|_[{}-", 1, 40, true},
        {"no space among specials", Tool::IsNumAndEnChSpecial, "a b", 1, 40, false},
        {"space with specials", Tool::IsNumAndEnChSpecialSpace, "a b!", 1, 40, true},
        {"backslash is not special", Tool::IsNumAndEnChSpecialSpace, "a\\b", 1, 40, false},
        {"ideographs and kana", Tool::IsNumAndEnChZhJPSpace, "小明 さくら·7", 1, 12, true},
        {"ideographs count one unit each", Tool::IsNumAndEnChZhJPSpace, "健康健康健康", 6, 6, true},
        {"emoji is not a name character", Tool::IsNumAndEnChZhJPSpace, "Bob" + kEmoji, 1, 12, false},
        {"ill-formed text", Tool::IsNumAndEnChZhJPSpace, kBadUtf8, 1, 12, false},
        {"length counts UTF-16 units", Tool::IsLengthOK, "ab" + kEmoji, 4, 4, true},
        {"line break", Tool::IsLengthOK, "ab\ncd", 1, 10, false},
        {"empty length", Tool::IsLengthOK, "", 0, 10, false},
        {"ill-formed length", Tool::IsLengthOK, "\xFF", 0, 10, false},
        {"overlong form", Tool::IsLengthOK, "\xC0\xAF", 0, 10, false},
    };
    for (const CheckCase& c : cases) EXPECT_EQ(c.check(c.input, c.minL, c.maxL), c.expected) << c.what;
}

TEST(NameCheck, AMegabyteOfInputIsReadInOnePass) {
    const std::string big(1 << 20, 'a');
    EXPECT_TRUE(Tool::IsNumAndEnChZhJPSpace(big));
    EXPECT_TRUE(Tool::IsLengthOK(big, 1, 1 << 20));
    EXPECT_FALSE(Tool::IsNumAndEnChSpace(big, 1, 12));
    // The one bad character stands at the very end, so the check has to read the whole megabyte to
    // refuse it.
    EXPECT_FALSE(Tool::IsNumAndEnChZhJPSpace(big + "_"));
    EXPECT_EQ(Tool::RegexNumEnChJpNotSpecial(big).size(), big.size());
}

TEST(NameCheck, BeginAndEndWithoutWhiteSpace) {
    // The bytes E3 80 80 are U+3000, the ideographic space, which counts as white space here.
    // Spaces inside the text are fine.
    const std::pair<std::string, bool> cases[] = {
        {"Bob", true}, {" Bob", false}, {"Bob\t", false}, {"\xE3\x80\x80" "Bob", false}, {"B o b", true}, {"", false}};
    for (const auto& [input, expected] : cases) EXPECT_EQ(Tool::IsNotBeginAndEendSpa(input), expected) << input;
}

TEST(NameCheck, KanaRunsAndFiltering) {
    // The leading marks are skipped and the run continues across the inner space until the
    // ideographic comma. The "xyz" behind it is not joined on.
    EXPECT_EQ(Tool::RegexNumEnChJP("!!ab さ7カ、xyz"), "ab さ7カ");
    EXPECT_EQ(Tool::RegexNumEnChJP("健康"), "");
    // Letters, digits and kana stay; spaces, ideographs, punctuation and emoji go.
    EXPECT_EQ(Tool::RegexNumEnChJpNotSpecial("Bob 7 小明 さくら" + kEmoji + "!ㇰ"), "Bob7さくらㇰ");
    vr::test::LogCapture log;
    EXPECT_EQ(Tool::RegexNumEnChJpNotSpecial(kBadUtf8), "");
    EXPECT_EQ(log.errors().size(), 1u);
}

} // namespace
