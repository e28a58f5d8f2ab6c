/*
 * Each table row formats its text while the table is being built, and a loop then compares the
 * results with the wanted strings. The fixture's log capture is already alive at that point, so it
 * sees the errors of those calls. Valid formats must log nothing, while a bad item must stay in
 * the text unchanged and log one error.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/util/StringFormat.h"
#include "tests/support/LogCapture.h"

namespace {

// Holds finished strings, not a format and arguments, because each row may use different argument
// types.
struct Case {
    std::string expected;
    std::string actual;
};

class StringFormatTest : public ::testing::Test {
protected:
    vr::test::LogCapture log;
};

// D pads the digits and not the sign, so -5 gives "-05", and a longer number is never cut.
// LLONG_MIN has no positive counterpart in its own type, so negating it first would overflow. The
// float 2.675f is stored slightly below 2.675, and rounding it to 7 digits first gives 2.68. A
// value that rounds to zero loses its minus. P multiplies by 100 and uses two decimals by default:
// 0.12345 gives 12.345, then "12.35%". In "0.0#" the last digit appears only when needed.
TEST_F(StringFormatTest, FormatsNumbersAsTheGameTextsExpect) {
    const Case cases[] = {
        {"7 of 03", StringFormat::Format("{0} of {1:D2}", 7, 3)},
        {"-05", StringFormat::Format("{0:D2}", -5)},
        {"123", StringFormat::Format("{0:D2}", 123)},
        {"-9223372036854775808", StringFormat::Format("{0:D}", LLONG_MIN)},
        {"3.14", StringFormat::Format("{0:F2}", 3.14159)},
        {"2.68", StringFormat::Format("{0:F2}", 2.675f)},   // half away from zero on 7 digits
        {"3", StringFormat::Format("{0:F0}", 2.5)},
        {"-3", StringFormat::Format("{0:F0}", -2.5)},
        {"0.00", StringFormat::Format("{0:F2}", -0.001)},
        {"5.000", StringFormat::Format("{0:F3}", 5)},
        {"9.99", StringFormat::Format("{0:F}", 9.99)},
        {"10.0", StringFormat::Format("{0:F1}", 9.96)},
        {"50.0%", StringFormat::Format("{0:P1}", 0.5f)},
        {"12.35%", StringFormat::Format("{0:P}", 0.12345)},
        {"1,234,567", StringFormat::Format("{0:N0}", 1234567)},
        {"-1,234.50", StringFormat::Format("{0:N2}", -1234.5)},
        {"999", StringFormat::Format("{0:N0}", 999)},
        {"00FF", StringFormat::Format("{0:X4}", 255)},
        {"ff", StringFormat::Format("{0:x}", 255u)},
        {"0.1", StringFormat::Format("{0}", 0.1f)},
        {"1.5", StringFormat::Format("{0:0.0#}", 1.5)},
        {"1.25", StringFormat::Format("{0:0.0#}", 1.254)},
        {"007", StringFormat::Format("{0:000}", 7)},
        {"45%", StringFormat::Format("{0:0%}", 0.45)},
        {"Infinity", StringFormat::Format("{0:F2}", 1.0 / 0.0)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, c.actual);
    EXPECT_TRUE(log.errors().empty());
}

// A positive width pads on the left and a negative one on the right. Width counts characters, not
// bytes: "中文" takes six bytes in UTF-8 but still gets two spaces to fill four places. Doubled
// braces stand for single ones and are not read as an item. Arguments may be reordered or
// repeated, and a null C string prints as "null" without an error.
TEST_F(StringFormatTest, FormatsTextsBoolsAndAlignment) {
    const Case cases[] = {
        {"Data/Shared/Map/Battle/地图_7", StringFormat::Format("Data/Shared/Map/Battle/地图_{0}", 7)},
        {"True/False", StringFormat::Format("{0}/{1}", true, false)},
        {"ab", StringFormat::Format("{0:D2}", "ab")}, // formats do not apply to texts
        {"{0} 1", StringFormat::Format("{{0}} {0}", 1)},
        {"b a b", StringFormat::Format("{1} {0} {1}", "a", "b")},
        {"   42|", StringFormat::Format("{0,5}|", 42)},
        {"中文  |", StringFormat::Format("{0,-4}|", "中文")},
        {"  3.50", StringFormat::Format("{0,6:F2}", 3.5)},
        {"null", StringFormat::Format("{0}", static_cast<const char*>(nullptr))},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, c.actual);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(StringFormatTest, BadItemsAreKeptAndLoggedOnce) {
    // Just the bad item is kept; the good one beside it is still filled in, so "{0} {" gives "1
    // {". The long index does not fit in 64 bits, and the huge width is refused instead of
    // producing that much padding.
    const Case cases[] = {
        {"a {1}", StringFormat::Format("a {1}", 5)},
        {"{0}", StringFormat::Format("{0}")},
        {"{99999999999999999999}", StringFormat::Format("{99999999999999999999}", 1)},
        {"{x}", StringFormat::Format("{x}", 1)},
        {"{0:D2}", StringFormat::Format("{0:D2}", 1.5)},
        {"{0:Q}", StringFormat::Format("{0:Q}", 1)},
        {"{0,99999999}", StringFormat::Format("{0,99999999}", 1)},
        {"1 {", StringFormat::Format("{0} {", 1)},
        {"1 }", StringFormat::Format("{0} }", 1)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, c.actual);
    const auto errors = log.errors();
    // The row count must match before errors is indexed. Braced initialisers run from left to
    // right, so errors[4] belongs to the fifth row, D2 applied to 1.5.
    ASSERT_EQ(errors.size(), std::size(cases));
    EXPECT_NE(errors[0].find("argument {1} out of range (1 given)"), std::string::npos) << errors[0];
    EXPECT_NE(errors[4].find("needs an integer"), std::string::npos) << errors[4];
}

} // namespace
