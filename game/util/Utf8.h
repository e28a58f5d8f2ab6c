#pragma once
#include <cstddef>
#include <string_view>

// Character counts and cuts of UTF-8 text that never split a multi-byte character. A stray
// byte that starts no valid sequence counts as one character.
class Utf8 {
public:
    static size_t CharCount(std::string_view text);
    // The first `count` characters (all of the text when it has fewer).
    static std::string_view Prefix(std::string_view text, size_t count);

private:
    // Bytes of the character starting at `pos`.
    static size_t CharLength(std::string_view text, size_t pos);
};
