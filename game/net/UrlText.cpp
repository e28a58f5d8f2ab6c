/*
 * Cuts the sensitive parts out of an address and escapes control characters, so the result fits on
 * one log line.
 */
#include "game/net/UrlText.h"

std::string UrlText::Redact(std::string_view url) {
    const size_t cut = url.find_first_of("?#");
    const bool hidden = cut != std::string_view::npos;
    std::string_view head = url.substr(0, cut);

    const size_t scheme = head.find("://");
    const size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const size_t pathStart = head.find('/', hostStart);
    const size_t at = head.substr(0, pathStart).rfind('@');
    std::string out;
    if (at != std::string_view::npos && at >= hostStart) {
        out.append(head.substr(0, hostStart));
        out.append(head.substr(at + 1));
    } else {
        out.append(head);
    }
    if (hidden) out += "?[redacted]";
    return Printable(out);
}

std::string UrlText::Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so bytes from 0x80 up pass through and UTF-8 stays whole; a newline becomes
        // \x0A.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b != 0x7F) {
            out += c;
            continue;
        }
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}
