#include "game/net/Utf8Text.h"

#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <memory>
#include <stdexcept>

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
} // namespace

Utf8Text::Scan Utf8Text::ScanAt(std::string_view bytes, size_t i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) return {1, true};
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c == 0xE0) length = 3, low = 0xA0;
    else if (c == 0xED) length = 3, high = 0x9F; // no surrogates
    else if (c >= 0xE1 && c <= 0xEF) length = 3;
    else if (c == 0xF0) length = 4, low = 0x90;
    else if (c == 0xF4) length = 4, high = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3) length = 4;
    else return {1, false};
    if (i + 1 >= bytes.size()) return {1, false};
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    if (second < low || second > high) return {1, false};
    for (size_t k = 2; k < length; ++k)
        if (i + k >= bytes.size() || !IsContinuation(static_cast<unsigned char>(bytes[i + k]))) return {k, false};
    return {length, true};
}

bool Utf8Text::IsValid(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const Scan s = ScanAt(bytes, i);
        if (!s.valid) return false;
        i += s.length;
    }
    return true;
}

std::string Utf8Text::Decode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const Scan s = ScanAt(bytes, i);
        if (s.valid) out.append(bytes.substr(i, s.length));
        else out += kReplacement;
        i += s.length;
    }
    return out;
}

std::string Utf8Text::FromEncoding(std::string_view bytes, std::string_view encoding) {
    std::string name(encoding);
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (name.empty() || name == "utf-8" || name == "utf8") return Decode(bytes);

    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == iconv_t(-1)) throw std::invalid_argument("unknown text encoding: " + std::string(encoding));
    const std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
    std::string out;
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* to = buffer;
        size_t toLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &to, &toLeft);
        out.append(buffer, sizeof buffer - toLeft);
        if (rc != size_t(-1) || errno == E2BIG) continue;
        // An ill-formed or truncated sequence: one replacement, then go on after the byte.
        out += kReplacement;
        ++in, --inLeft;
    }
    return out;
}
