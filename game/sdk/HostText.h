#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text from outside the game (an advert network, the host application) stays data: it is
// capped, made valid UTF-8 before anything shows it, and escaped before it reaches a log line.
// It is never used as a format.
class HostText {
public:
    static constexpr size_t kMaxBytes = 4096;
    static constexpr size_t kMaxLogBytes = 256;

    // At most kMaxBytes of valid UTF-8, cut on a character boundary; each ill-formed part
    // becomes U+FFFD.
    static std::string Cap(std::string_view text);
    // One printable line: control characters and ill-formed bytes as \xHH, and past
    // kMaxLogBytes of input "... (N bytes)" instead of the rest.
    static std::string ForLog(std::string_view text);

private:
    // Length of the well-formed character at `pos`, or 0 with `bad` set to the length of the
    // ill-formed part there (at least 1).
    static size_t CharAt(std::string_view text, size_t pos, size_t& bad);
};
