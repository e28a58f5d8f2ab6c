/*
 * Fills items such as {0}, {1,8} and {2:0.0#} in a format string from a list of arguments.
 * FormatList finds the items, Item checks index and width and pads the result, and Value chooses a
 * standard letter form or Custom. Decimal forms with a fraction or a custom pattern go through
 * DigitsOf to a digit string, which Fixed rounds and Grouped splits into thousands. A failure
 * comes back as an empty optional with a message.
 */
#include "game/util/StringFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/Log.h"
#include "game/util/Utf8.h"

namespace {

using Arg = StringFormat::Arg;
using Kind = Arg::Kind;

// Six digits keep the index far inside the range of std::stoul, which would throw on overflow.
constexpr size_t kMaxIndexDigits = 6;
constexpr int kMaxWidth = 10000;
constexpr int kMaxPrecision = 99;

// |value| as decimal digits, the first one standing at 10^exp.
struct Digits {
    // Digit k stands at 10^(exp - k), so "1234" with exp 1 means 12.34.
    std::string d;
    int exp = 0;
    bool negative = false;
};

bool IsInteger(const Arg& a) { return a.kind == Kind::Signed || a.kind == Kind::Unsigned; }

unsigned long long Magnitude(const Arg& a) {
    if (a.kind == Kind::Unsigned) return a.u;
    // Negating in unsigned arithmetic also works for the smallest signed value, whose positive
    // counterpart does not fit the signed type.
    return a.i < 0 ? 0ULL - static_cast<unsigned long long>(a.i) : static_cast<unsigned long long>(a.i);
}

Digits DigitsOf(const Arg& a) {
    Digits x;
    if (IsInteger(a)) {
        x.negative = a.kind == Kind::Signed && a.i < 0;
        x.d = std::to_string(Magnitude(a));
        x.exp = static_cast<int>(x.d.size()) - 1;
        return x;
    }
    x.negative = std::signbit(a.real);
    const double v = std::fabs(a.real);
    if (v == 0) {
        x.d = "0";
        return x;
    }
    char buf[64];
    // Scientific notation yields digits and exponent together: 0.00125 with 6 significant digits
    // prints as "1.25000e-03", giving "125000" and exp -3.
    std::snprintf(buf, sizeof buf, "%.*e", a.significant - 1, v);
    const std::string_view s(buf);
    const size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') x.d += c;
    x.exp = std::atoi(buf + e + 1);
    return x;
}

// Fixed-point text with `decimals` fraction digits, rounding half away from zero.
std::string Fixed(Digits x, int decimals) {
    // The number of leading digits to keep: 12.34 with one decimal keeps 1 + 1 + 1 = 3, and the
    // next digit, 4, rounds down.
    const long keep = long(x.exp) + 1 + decimals;
    // Below zero, even the first digit lies past the rounding digit, so the value becomes 0, as
    // 0.004 does with one decimal.
    if (keep < 0) {
        x.d.clear();
    } else if (keep < long(x.d.size())) {
        const bool up = x.d[size_t(keep)] >= '5';
        x.d.resize(size_t(keep));
        if (up) {
            // The carry runs left through nines: 9.96 with one decimal goes from "99" to "00",
            // then gains a leading 1 and a higher exp for 10.0. With no digit kept, 0.06 becomes
            // 0.1 the same way.
            long i = keep - 1;
            for (; i >= 0 && x.d[size_t(i)] == '9'; --i) x.d[size_t(i)] = '0';
            if (i >= 0) ++x.d[size_t(i)];
            else {
                x.d.insert(x.d.begin(), '1');
                ++x.exp;
            }
        }
    }
    // Places outside the stored digits read as '0', which supplies leading and trailing zeros.
    auto digitAt = [&](int place) {
        const long idx = long(x.exp) - place;
        return idx >= 0 && idx < long(x.d.size()) ? x.d[size_t(idx)] : '0';
    };
    std::string out;
    for (int place = std::max(x.exp, 0); place >= 0; --place) out += digitAt(place);
    if (decimals > 0) out += '.';
    for (int place = -1; place >= -decimals; --place) out += digitAt(place);
    // Tested after rounding, so -0.04 with one decimal gives "0.0" without a sign.
    const bool zero = std::all_of(out.begin(), out.end(), [](char c) { return c == '0' || c == '.'; });
    return (x.negative && !zero ? "-" : "") + out;
}

// Thousands separators in the integer part of a fixed-point text.
std::string Grouped(const std::string& fixed) {
    const size_t start = fixed[0] == '-' ? 1 : 0;
    const size_t end = std::min(fixed.find('.'), fixed.size());
    std::string out = fixed.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        out += fixed[i];
        // A comma follows a digit when a multiple of three remains before the point: "1234567.5"
        // becomes "1,234,567.5".
        const size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out + fixed.substr(end);
}

std::optional<std::string> NonFinite(const Arg& a) {
    if (a.kind != Kind::Real || std::isfinite(a.real)) return std::nullopt;
    // Infinity and NaN have no digits to lay out, so they keep the argument's own text under a
    // numeric pattern.
    return a.text;
}

std::string Hex(const Arg& a, int width, bool upper) {
    // Negative values show their two's complement bits rather than a minus sign.
    const unsigned long long bits = a.kind == Kind::Unsigned ? a.u : static_cast<unsigned long long>(a.i);
    char buf[32];
    std::snprintf(buf, sizeof buf, upper ? "%0*llX" : "%0*llx", width, bits);
    return buf;
}

// "0.0#", "#,##0", "0%": zeros are required digits, '#' optional ones.
std::optional<std::string> Custom(const Arg& a, std::string_view pattern, std::string& error) {
    if (pattern.find_first_not_of("0#.,%") != std::string_view::npos || std::count(pattern.begin(), pattern.end(), '.') > 1) {
        error = "unsupported format \"" + std::string(pattern) + "\"";
        return std::nullopt;
    }
    const size_t dot = std::min(pattern.find('.'), pattern.size());
    const auto intPart = pattern.substr(0, dot), fracPart = pattern.substr(dot);
    const int intZeros = int(std::count(intPart.begin(), intPart.end(), '0'));
    const int minDec = int(std::count(fracPart.begin(), fracPart.end(), '0'));
    const int maxDec = minDec + int(std::count(fracPart.begin(), fracPart.end(), '#'));
    const bool percent = pattern.find('%') != std::string_view::npos;
    Digits x = DigitsOf(a);
    // Raising the exponent by two multiplies by 100 without arithmetic on the value. It comes
    // before rounding, so 0.125 with "0%" becomes 12.5 and then "13%".
    if (percent) x.exp += 2;
    std::string s = Fixed(x, maxDec);
    // Trailing zeros go only from the optional places: "0.0#" turns 1.00 into "1.0", while "0.##"
    // turns 2.00 into "2", dropping the bare point too.
    if (maxDec > 0) {
        size_t cut = s.size();
        while (cut > s.size() - size_t(maxDec - minDec) && s[cut - 1] == '0') --cut;
        s.resize(cut);
        if (s.back() == '.') s.pop_back();
    }
    const bool negative = s[0] == '-';
    std::string body = s.substr(negative ? 1 : 0);
    const size_t intLen = std::min(body.find('.'), body.size());
    // Without a '0' before the point a lone zero is dropped, so "#.##" shows 0.5 as ".5"; with
    // more zeros than digits the number is filled up, so "000" shows 7 as "007".
    if (intZeros == 0 && body.compare(0, intLen, "0") == 0 && intLen == 1) body.erase(0, 1);
    else if (int(intLen) < intZeros) body.insert(0, size_t(intZeros) - intLen, '0');
    std::string out = (negative ? "-" : "") + body;
    // A comma anywhere in the integer part turns on grouping by three; its position does not
    // matter.
    if (intPart.find(',') != std::string_view::npos && !body.empty() && body[0] != '.') out = Grouped(out);
    return percent ? out + "%" : out;
}

std::optional<std::string> Value(const Arg& a, std::string_view pattern, std::string& error) {
    // Text arguments ignore the pattern, even one that would be refused for a number.
    if (pattern.empty() || a.kind == Kind::Text) return a.text;
    if (auto special = NonFinite(a)) return special;
    const char letter = pattern[0];
    const std::string_view rest = pattern.substr(1);
    // A known letter with at most two digits is a standard form. "D123" is not, and Custom then
    // refuses it because of the letter.
    const bool standard = std::string_view("DdXxFfNnPpGg").find(letter) != std::string_view::npos && rest.size() <= 2 &&
                          rest.find_first_not_of("0123456789") == std::string_view::npos;
    if (!standard) return Custom(a, pattern, error);
    const int precision = rest.empty() ? -1 : std::atoi(std::string(rest).c_str());
    // Without digits after the letter, F, N and P show two decimals.
    const int decimals = precision < 0 ? 2 : std::min(precision, kMaxPrecision);
    switch (letter) {
    case 'D':
    case 'd':
    case 'X':
    case 'x': {
        if (!IsInteger(a)) {
            error = "format \"" + std::string(pattern) + "\" needs an integer, got " + a.text;
            return std::nullopt;
        }
        const int width = std::max(precision, 0);
        if (letter == 'X' || letter == 'x') return Hex(a, width, letter == 'X');
        std::string digits = std::to_string(Magnitude(a));
        // The width counts digits without the sign, so -5 with "D3" gives "-005".
        if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), '0');
        return (a.kind == Kind::Signed && a.i < 0 ? "-" : "") + digits;
    }
    case 'F':
    case 'f': return Fixed(DigitsOf(a), decimals);
    case 'N':
    case 'n': return Grouped(Fixed(DigitsOf(a), decimals));
    case 'P':
    case 'p': {
        Digits x = DigitsOf(a);
        // As in Custom, this multiplies by 100 before rounding: 0.1234 with "P1" gives "12.3%".
        x.exp += 2;
        return Grouped(Fixed(x, decimals)) + "%";
    }
    default: return a.text; // 'G': the general form
    }
}

// "index[,width][:format]" → the padded text, or nothing with `error` set.
std::optional<std::string> Item(std::string_view item, std::span<const Arg> args, std::string& error) {
    size_t pos = 0;
    while (pos < item.size() && std::isdigit(static_cast<unsigned char>(item[pos]))) ++pos;
    if (pos == 0 || pos > kMaxIndexDigits) {
        error = "bad argument index in {" + std::string(item) + "}";
        return std::nullopt;
    }
    const size_t index = std::stoul(std::string(item.substr(0, pos)));
    if (index >= args.size()) {
        error = "argument {" + std::to_string(index) + "} out of range (" + std::to_string(args.size()) + " given)";
        return std::nullopt;
    }
    int width = 0;
    // Spaces are not skipped, so "{0, 5}" ends in a bad alignment error.
    if (pos < item.size() && item[pos] == ',') {
        const size_t start = ++pos;
        if (pos < item.size() && item[pos] == '-') ++pos;
        while (pos < item.size() && std::isdigit(static_cast<unsigned char>(item[pos]))) ++pos;
        const std::string w(item.substr(start, pos - start));
        // The length test runs before std::stoi, so a long run of digits cannot make it throw.
        if (w.empty() || w == "-" || w.size() > 6 || std::abs(std::stoi(w)) > kMaxWidth) {
            error = "bad alignment in {" + std::string(item) + "}";
            return std::nullopt;
        }
        width = std::stoi(w);
    }
    std::string_view pattern;
    if (pos < item.size()) {
        if (item[pos] != ':') {
            error = "malformed item {" + std::string(item) + "}";
            return std::nullopt;
        }
        pattern = item.substr(pos + 1);
    }
    auto text = Value(args[index], pattern, error);
    if (!text) return text;
    // Padding counts characters through Utf8::CharCount rather than bytes. "{0,5}" puts three
    // spaces before "ab", and "{0,-5}" puts them after it.
    const size_t chars = Utf8::CharCount(*text);
    const size_t target = size_t(std::abs(width));
    if (chars < target) {
        if (width > 0) text->insert(0, target - chars, ' ');
        else text->append(target - chars, ' ');
    }
    return text;
}

} // namespace

std::string StringFormat::FormatList(std::string_view format, std::span<const Arg> args) {
    std::string out;
    std::string problem;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are handled before items, so "{{0}}" gives the literal "{0}".
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            i += 2;
        } else if (c == '{') {
            // An item ends at the first '}', so a pattern cannot contain one.
            const size_t close = format.find('}', i);
            if (close == std::string_view::npos) {
                if (problem.empty()) problem = "unclosed '{'";
                out.append(format.substr(i));
                break;
            }
            std::string error;
            const auto raw = format.substr(i, close - i + 1);
            if (auto text = Item(format.substr(i + 1, close - i - 1), args, error)) out += *text;
            else {
                // The first problem is kept for the log, and the failed item stays in the output
                // as written while the rest is still formatted.
                if (problem.empty()) problem = error;
                out.append(raw);
            }
            i = close + 1;
        } else {
            if (c == '}' && problem.empty()) problem = "unmatched '}'";
            out += c;
            ++i;
        }
    }
    // One line per call at most, however many items failed.
    if (!problem.empty()) vr::Log::error("StringFormat: " + problem + " in \"" + std::string(format) + "\"");
    return out;
}
