// Addresses come from the server's version document and from settings, and end up in logs:
// whatever the text, what is logged keeps no user information, query or fragment.
#include <cstdint>
#include <string>

#include "fuzz/game/FuzzCheck.h"
#include "game/net/UrlText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    std::string shown = UrlText::Redact(url);
    const bool hidden = url.find_first_of("?#") != std::string_view::npos;
    constexpr std::string_view kMark = "?[redacted]";
    if (hidden) {
        fuzz::Require(shown.ends_with(kMark), "a cut query or fragment is marked");
        shown.resize(shown.size() - kMark.size());
    }
    fuzz::Require(shown.find_first_of("?#") == std::string::npos, "no query or fragment is shown");

    const size_t scheme = shown.find("://");
    const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::string_view rest = std::string_view(shown).substr(hostStart);
    const std::string_view authority = rest.substr(0, rest.find('/'));
    fuzz::Require(authority.find('@') == std::string_view::npos, "no user information is shown");
    return 0;
}
