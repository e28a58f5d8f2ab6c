/*
 * Turns a host name or address text into numeric address text. TryParse first tries Literal, which
 * needs no lookup, and only then asks the resolver; both ways format the result through
 * NumericText.
 */
#include "game/net/IPAddressParse.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <memory>
#include <stdexcept>

namespace {
struct AddrInfoFree {
    void operator()(addrinfo* a) const { freeaddrinfo(a); }
};

std::string NumericText(int family, const void* address) {
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(family, address, text, sizeof text);
    return text;
}

// Parsing and formatting again gives one spelling per address: "0:0:0:0:0:0:0:1" comes out as
// "::1".
bool Literal(const std::string& text, std::string& out) {
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        out = NumericText(AF_INET, &v4);
        return true;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        out = NumericText(AF_INET6, &v6);
        return true;
    }
    return false;
}
} // namespace

bool IPAddressParse::TryParse(std::string_view ipOrDomain, std::string& ipAddress) {
    ipAddress.clear();
    if (ipOrDomain.empty()) return false;
    const std::string text(ipOrDomain);
    if (Literal(text, ipAddress)) return true;

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Fixing one socket type keeps the resolver from listing the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(text.c_str(), nullptr, &hints, &found);
    // Owned before rc is checked, so each way out frees the list; a null pointer is skipped.
    std::unique_ptr<addrinfo, AddrInfoFree> list(found);
    if (rc != 0) throw std::runtime_error(std::string("resolve ") + text + " failed: " + gai_strerror(rc));
    // The resolver's order decides: the first IPv4 or IPv6 entry wins.
    for (const addrinfo* a = list.get(); a; a = a->ai_next) {
        if (a->ai_family == AF_INET) {
            ipAddress = NumericText(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr);
            return true;
        }
        if (a->ai_family == AF_INET6) {
            ipAddress = NumericText(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr);
            return true;
        }
    }
    return false;
}
