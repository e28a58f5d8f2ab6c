/*
 * Checks a link, then records it in the headless report or passes it to SDL. Open() runs
 * IsAllowed() ahead of both routes, so a refused link reaches neither, and log lines show links
 * through Printable().
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace vr {

bool UrlOpener::IsAllowed(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    // Up to the scheme's 8 characters there is no host; this also keeps the indexing below in
    // range.
    if (url.size() <= scheme.size() || url.size() > kMaxLength) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    if (url[scheme.size()] == '/') return false; // no host
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up are refused, so an international host name must come in its ASCII
        // form.
        if (c <= 0x20 || c >= 0x7F || c == '\\') return false;
    }
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::error("Refused to open the link \"" + Printable(url) + "\": only https links open");
        return false;
    }
    Engine* engine = Engine::tryCurrent();
    if (engine && engine->headless()) {
        auto& urls = engine->report()["urls"];
        if (!urls.is_array()) urls = nlohmann::json::array();
        urls.push_back(std::string(url));
        return true;
    }
    const std::string link(url);
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::error("Could not open the link \"" + Printable(url) + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

std::string UrlOpener::Printable(std::string_view url) {
    constexpr size_t kShown = 200;
    std::string out;
    for (char ch : url.substr(0, kShown)) {
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, so a literal \x0A in a link shows as \x5Cx0A.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += ch;
        } else {
            // Four characters and the null.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    if (url.size() > kShown) out += "...";
    return out;
}

} // namespace vr
