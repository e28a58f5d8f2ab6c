// Version and build texts come from the server's version document and the shipped build file:
// any text must parse to a number or a fallback with an error line, never crash or throw.
#include <cstdint>
#include <string>

#include "fuzz/game/FuzzCheck.h"
#include "game/util/AppBuildInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int number = AppBuildInfo::VersionNumber(text);
    fuzz::Require(number >= 0 && number <= 999999999, "a version number has at most three parts of three digits");

    // A version text made from a number reads back as that number (while its major part fits).
    const std::string version = AppBuildInfo::ParseAppVersion(text);
    if (!version.empty() && version.find('.') <= 3)
        fuzz::Require(AppBuildInfo::ParseAppVersion(std::to_string(AppBuildInfo::VersionNumber(version))) == version,
                      "a version text and its number agree");

    (void)AppBuildInfo::GetBuildString(text);
    return 0;
}
