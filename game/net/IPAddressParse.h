#pragma once
#include <string>
#include <string_view>

// A host name or a literal address to a numeric address text ("127.0.0.1", "::1").
class IPAddressParse {
public:
    // False (address emptied) for an empty text. A literal IPv4 or IPv6 address is taken as it
    // is; anything else is resolved, blocking, and the first address is used. A resolver
    // failure (unknown name included) throws std::runtime_error.
    static bool TryParse(std::string_view ipOrDomain, std::string& ipAddress);
};
