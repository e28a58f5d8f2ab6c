/*
 * Turns arbitrary bytes into valid UTF-8, one character at a time. CharAt judges the bytes at one
 * position; for an ill-formed part Cap puts in a replacement character, while ForLog writes hex
 * escapes. Both loops advance each time, because CharAt gives either a length or a bad count of at
 * least 1.
 */
#include "game/sdk/HostText.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

// Returns the length of the well-formed character at pos, or 0 with `bad` set to the bytes to
// skip. pos must lie inside the text.
size_t HostText::CharAt(std::string_view text, size_t pos, size_t& bad) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    bad = 1;
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;       // no overlong forms
        else if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        else if (lead == 0xF4) high = 0x8F; // nothing past U+10FFFF
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if (pos + i >= text.size()) return 0;
        const auto c = static_cast<unsigned char>(text[pos + i]);
        const bool ok = i == 1 ? c >= low && c <= high : IsContinuation(c);
        if (!ok) return 0;
        // For E2 82 41, 82 fits and raises bad to 2, then 41 fails. The caller skips two bytes and
        // reads 41 as "A".
        bad = i + 1; // the maximal ill-formed part grows with each fitting byte
    }
    return length;
}

std::string HostText::Cap(std::string_view text) {
    std::string out;
    out.reserve(std::min(text.size(), kMaxBytes));
    for (size_t pos = 0; pos < text.size();) {
        size_t bad = 0;
        const size_t length = CharAt(text, pos, bad);
        const std::string_view piece = length ? text.substr(pos, length) : kReplacement;
        // A character that would cross the limit is left out whole, so the cut never splits one.
        if (out.size() + piece.size() > kMaxBytes) break;
        out += piece;
        pos += length ? length : bad;
    }
    return out;
}

std::string HostText::ForLog(std::string_view text) {
    // This cut can split a character; its leftover bytes then count as ill-formed and appear as
    // escapes.
    const std::string_view shown = text.substr(0, kMaxLogBytes);
    std::string out;
    auto escape = [&out](unsigned char c) {
        char buf[5];
        std::snprintf(buf, sizeof buf, "\\x%02X", c);
        out += buf;
    };
    for (size_t pos = 0; pos < shown.size();) {
        size_t bad = 0;
        size_t length = CharAt(shown, pos, bad);
        const auto c = static_cast<unsigned char>(shown[pos]);
        // Control bytes and the backslash are valid but escaped too, so a newline cannot break the
        // log line and a literal backslash cannot pass for an escape.
        if (length == 1 && (c < 0x20 || c == 0x7F || c == '\\')) length = 0, bad = 1;
        if (length) {
            out += shown.substr(pos, length);
            pos += length;
        } else {
            for (size_t i = 0; i < bad; ++i) escape(static_cast<unsigned char>(shown[pos + i]));
            pos += bad;
        }
    }
    if (text.size() > shown.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}
