/*
 * Checks, repairs and converts text, with UTF-8 as the common form. ScanAt judges one sequence at
 * a time and tells how far to move on; IsValid stops at the first bad one, while Decode replaces
 * it and continues. Other encodings go through iconv in buffer-sized pieces by way of Convert. Its
 * callers differ on bad input: FromEncoding puts in a replacement, ToEncoding throws.
 */
#include "game/net/Utf8Text.h"

#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <memory>
#include <stdexcept>

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::string LowerName(std::string_view encoding) {
    std::string name(encoding);
    // The cast is needed because std::tolower is undefined for negative values, which a signed
    // char can hold.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool IsUtf8Name(std::string_view encoding) {
    const std::string name = LowerName(encoding);
    return name.empty() || name == "utf-8" || name == "utf8";
}

using Converter = std::unique_ptr<void, int (*)(iconv_t)>;

// iconv between UTF-8 and the named encoding, one way.
Converter Open(std::string_view encoding, bool fromUtf8) {
    const std::string name = LowerName(encoding);
    iconv_t cd = fromUtf8 ? iconv_open(name.c_str(), "UTF-8") : iconv_open("UTF-8", name.c_str());
    if (cd == iconv_t(-1)) throw std::invalid_argument("unknown text encoding: " + std::string(encoding));
    return Converter(cd, iconv_close);
}

// A cursor that iconv moves forward as it consumes input. The const_cast only satisfies iconv's
// signature; the text must outlive the cursor.
struct Input {
    char* at;
    size_t left;
    explicit Input(std::string_view bytes) : at(const_cast<char*>(bytes.data())), left(bytes.size()) {}
};

// Converts what it can of `in` onto `out`; false when it stopped at a sequence it cannot
// convert (ill-formed, truncated or not representable), `in` then pointing at it.
bool Convert(iconv_t cd, Input& in, std::string& out) {
    char buffer[4096];
    char* to = buffer;
    size_t toLeft = sizeof buffer;
    // With no input left, null pointers are passed, which asks iconv to write the closing shift
    // sequence and reset its state.
    const size_t rc = iconv(cd, in.left ? &in.at : nullptr, in.left ? &in.left : nullptr, &to, &toLeft);
    // E2BIG only means that the 4096-byte buffer is full, so the caller can simply call again with
    // the rest.
    const bool progressed = rc != size_t(-1) || errno == E2BIG;
    // Appended even after a failure, so text converted before the bad sequence is kept and a
    // replacement lands in the right place.
    out.append(buffer, sizeof buffer - toLeft);
    return progressed;
}
} // namespace

// Needs i < bytes.size(). The length is at least 1 even for bad input, so the loops below always
// advance.
Utf8Text::Scan Utf8Text::ScanAt(std::string_view bytes, size_t i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) return {1, true};
    size_t length = 0;
    // Narrowing it also rejects overlong forms and values above U+10FFFF: E0 80 fails because low
    // is A0, F4 90 because high is 8F.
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
    // Only the first byte is taken, as the second may start a character of its own: E2 41 gives
    // one replacement, then "A".
    if (second < low || second > high) return {1, false};
    // A bad byte at position k ends the sequence before it: E2 82 41 returns length 2, so E2 82
    // becomes one replacement and 41 is scanned again.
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
    // Only a first estimate: a replacement takes 3 bytes and may stand for a single one, so the
    // output can outgrow the input.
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
    if (IsUtf8Name(encoding)) return Decode(bytes);
    const Converter cd = Open(encoding, false);
    std::string out;
    for (Input in{bytes}; in.left > 0;) {
        if (Convert(cd.get(), in, out)) continue;
        // An ill-formed or truncated sequence: one replacement, then go on after the byte.
        out += kReplacement;
        ++in.at, --in.left;
    }
    return out;
}

std::string Utf8Text::ToEncoding(std::string_view text, std::string_view encoding) {
    if (IsUtf8Name(encoding)) return std::string(text);
    const Converter cd = Open(encoding, true);
    std::string out;
    for (Input in{text}; in.left > 0;)
        if (!Convert(cd.get(), in, out))
            throw std::invalid_argument("text that " + std::string(encoding) + " cannot hold, or not UTF-8");
    // Stateful encodings (UTF-7, ISO-2022) end by shifting back to their initial state.
    Input end{std::string_view()};
    Convert(cd.get(), end, out);
    return out;
}
