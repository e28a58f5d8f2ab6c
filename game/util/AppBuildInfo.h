#pragma once
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/util/BuildType.h"

// The application's version as a number and back, and the build number and type read from
// the text resource "buildNumber.txt" ("label:<number>", the last digit being the BuildType).
// Failures are logged and answered with fallbacks, except where said.
class AppBuildInfo {
public:
    static constexpr const char* appBuildFile = "buildNumber.txt";

    // The application version text ("1.2.3") and its number (1002003; 0 on failure).
    static std::string appVersionString();
    static int appVersion() { return VersionNumber(appVersionString()); }
    // The number of any version text, by the same rule.
    static int VersionNumber(std::string_view versionText);
    // 1002003 -> "1.02.003"; "" (and an error) for text that is not an integer.
    static std::string ParseAppVersion(std::string_view appVersionStr);

    // The whole build number of the resource; 0 when it is missing. A number that is not an
    // integer (or a text without a colon) throws std::invalid_argument.
    static int buildNumber();
    static std::string appBuildString();
    // "label:190617000" -> "19061700.Alpha"; "1906170" on failure.
    static std::string GetBuildString(std::string_view buildNumStr);
    static std::string ParseBuildTypeStr(std::string_view buildTypeStr);
    // The type of the resource's number; ".Alpha" (and an error) when the resource is
    // missing, has no colon or an empty number.
    static std::string GetBuildTypeStr();
    static std::string GetVersionDesc() { return "ver:" + appVersionString(); }

    // A build number from the local clock: yyMMddHH and the type digit.
    static int GetBuild(BuildType type);
    static int GetBuild(BuildType type, const std::tm& localTime);
    static std::string GetBuildStrWithoutBuildType(BuildType type);

    // The type digit of the authoring copy of the file (in the resource tree's folder); Alpha
    // when it is missing or unreadable. A file without a colon throws std::invalid_argument.
    static BuildType GetBuildType();
    static BuildType GetBuildType(const std::filesystem::path& file);
    static bool IsAlpha() { return GetBuildType() == BuildType::Alpha; }

private:
    static constexpr const char* kFallbackBuild = "1906170";
    static constexpr const char* kFallbackBuildType = ".Alpha";
    // The text between the first and the second colon; throws without a colon.
    static std::string_view NumberPart(std::string_view text);
    static std::string_view Trim(std::string_view text);
    // The trimmed, non-empty number of a build text; nothing (logged) otherwise.
    static std::optional<std::string_view> TrimmedNumber(std::string_view buildNumStr);
};
