#pragma once
#include <string>
#include <string_view>

namespace vr {

// Opens web links in the system's browser through SDL, which starts the browser directly
// (no shell reads the link). Only plain https links open; a headless run records the link in
// its report ("urls") instead of opening anything.
class UrlOpener {
public:
    static constexpr size_t kMaxLength = 2048;

    // True when the link went to the browser (or into the report). A refused or failed link
    // is logged as an error.
    static bool Open(std::string_view url);
    // "https://" and a host, printable ASCII without blanks or backslashes, at most kMaxLength.
    static bool IsAllowed(std::string_view url);

private:
    // The link as a log line may show it: bytes outside printable ASCII as \xHH, capped.
    static std::string Printable(std::string_view url);
};

} // namespace vr
