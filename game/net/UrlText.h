#pragma once
#include <string>
#include <string_view>

// Addresses and other outside text as they may appear in logs and error texts.
class UrlText {
public:
    // Without user information, query or fragment, which can carry tokens and personal
    // data; printable (see Printable).
    static std::string Redact(std::string_view url);
    // Control characters written as \xHH, so the text cannot break or forge a log line.
    static std::string Printable(std::string_view text);
};
