#pragma once
#include <string>
#include <string_view>

// Addresses as they may appear in logs and error texts: without user information, query or
// fragment, which can carry tokens and personal data.
class UrlText {
public:
    static std::string Redact(std::string_view url);
};
