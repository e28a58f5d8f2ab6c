/*
 * Checks and filters player text by character instead of by byte. Decode turns UTF-8 into code
 * points and rejects malformed input; the yes/no checks and the two filters build on it, and the
 * filters write their result back with Append. The checks with limits share Whole, which measures
 * length in UTF-16 units.
 */
#include "game/nav/CheckInputStrTool.h"

#include "game/util/GameDebug.h"

namespace {
// Code points above U+FFFF take a surrogate pair in UTF-16, so an emoji such as U+1F600 counts as
// 2 towards the limits.
int Utf16Units(char32_t c) { return c > 0xFFFF ? 2 : 1; }
} // namespace

std::optional<std::vector<char32_t>> CheckInputStrTool::Decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte tell how many bytes follow; -1 marks a byte that cannot
        // start a character.
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= s.size()) return std::nullopt;
        // The mask keeps the payload bits of the first byte. For C3 A9, extra is 1 and the mask
        // 0x1F leaves 3; adding the six bits 0x29 gives U+00E9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            if ((cont & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (cont & 0x3F);
        }
        // Overlong forms, surrogates and values past the last plane are not text.
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // kLeast holds the smallest value that needs each length: C0 80 decodes to 0, below 0x80,
        // and is refused.
        if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

bool CheckInputStrTool::IsNumOrEn(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool CheckInputStrTool::IsSpecial(char32_t c) {
    static constexpr std::u32string_view kSpecials = U"@/#?!~.:;$%^&*()+=\"'`|_[{}-";
    return kSpecials.find(c) != std::u32string_view::npos;
}

bool CheckInputStrTool::IsKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF);
}

bool CheckInputStrTool::IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

template <class Allowed>
bool CheckInputStrTool::Whole(std::string_view input, int minL, int maxL, Allowed allowed) {
    // Empty text fails even when minL is 0.
    if (input.empty()) return false;
    const auto chars = Decode(input);
    if (!chars) return false;
    long long units = 0;
    for (char32_t c : *chars) {
        if (!allowed(c)) return false;
        units += Utf16Units(c);
    }
    return units >= minL && units <= maxL;
}

bool CheckInputStrTool::IsNumAndEnChSpace(std::string_view input, int minL, int maxL) {
    return Whole(input, minL, maxL, [](char32_t c) { return IsNumOrEn(c) || c == ' '; });
}

bool CheckInputStrTool::IsNumAndEnChSpecial(std::string_view input, int minL, int maxL) {
    return Whole(input, minL, maxL, [](char32_t c) { return IsNumOrEn(c) || IsSpecial(c); });
}

bool CheckInputStrTool::IsNumAndEnChSpecialSpace(std::string_view input, int minL, int maxL) {
    return Whole(input, minL, maxL, [](char32_t c) { return IsNumOrEn(c) || IsSpecial(c) || c == ' '; });
}

bool CheckInputStrTool::IsNumAndEnChZhJPSpace(std::string_view input, int minL, int maxL) {
    // Middle dot, the common ideographs and everything from U+0800 up to them (kana included).
    return Whole(input, minL, maxL, [](char32_t c) {
        return IsNumOrEn(c) || c == ' ' || c == 0xB7 || (c >= 0x0800 && c <= 0x9FA5);
    });
}

bool CheckInputStrTool::IsLengthOK(std::string_view input, int minL, int maxL) {
    return Whole(input, minL, maxL, [](char32_t c) { return c != '\n'; });
}

bool CheckInputStrTool::IsNotBeginAndEendSpa(std::string_view input) {
    const auto chars = Decode(input);
    // Empty text decodes to an empty list, so it must be turned away before front() and back() are
    // used.
    if (input.empty() || !chars) return false;
    return !IsWhiteSpace(chars->front()) && !IsWhiteSpace(chars->back());
}

// The reverse of Decode for one code point: U+3042 becomes E3 81 82.
void CheckInputStrTool::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string CheckInputStrTool::RegexNumEnChJP(std::string_view input) {
    std::string run;
    const auto chars = Decode(input);
    if (!chars) return run;
    for (char32_t c : *chars) {
        // Returns the first unbroken run: leading characters that do not fit are skipped, and the
        // first misfit after the run ends it. "!!ab-cd" gives "ab".
        if (IsNumOrEn(c) || c == ' ' || IsKana(c)) Append(run, c);
        else if (!run.empty()) break;
    }
    return run;
}

std::string CheckInputStrTool::RegexNumEnChJpNotSpecial(std::string_view content) {
    const auto chars = Decode(content);
    if (!chars) {
        GameDebug::LogError("RegexNumEnChJpNotSpecial: the text is not UTF-8");
        return {};
    }
    std::string kept;
    for (char32_t c : *chars)
        if (IsNumOrEn(c) || IsKana(c)) Append(kept, c);
    return kept;
}
