/*
 * Steps through UTF-8 text by the length each lead byte announces, once the bytes behind it are
 * checked.
 */
#include "game/util/Utf8.h"

size_t Utf8::CharLength(std::string_view text, size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // The top bits give the length: 0xE4 >> 4 is 0xE, so three bytes.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end counts as one byte, which keeps pos within the text.
    if (pos + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    return length;
}

size_t Utf8::CharCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) ++count;
    return count;
}

std::string_view Utf8::Prefix(std::string_view text, size_t count) {
    size_t pos = 0;
    for (size_t n = 0; n < count && pos < text.size(); ++n) pos += CharLength(text, pos);
    return text.substr(0, pos);
}
