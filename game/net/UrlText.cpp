#include "game/net/UrlText.h"

std::string UrlText::Redact(std::string_view url) {
    const size_t cut = url.find_first_of("?#");
    const bool hidden = cut != std::string_view::npos;
    std::string_view head = url.substr(0, cut);

    const size_t scheme = head.find("://");
    const size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const size_t pathStart = head.find('/', hostStart);
    const size_t at = head.substr(0, pathStart).rfind('@');
    std::string out;
    if (at != std::string_view::npos && at >= hostStart) {
        out.append(head.substr(0, hostStart));
        out.append(head.substr(at + 1));
    } else {
        out.append(head);
    }
    if (hidden) out += "?[redacted]";
    return out;
}
