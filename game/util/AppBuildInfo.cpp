/*
 * Converts version and build numbers between text, integers and display strings. The build number
 * comes from a text resource with a colon before the number: NumberPart cuts it out, its last
 * digit gives the build type and the digits before it the build. GetBuild makes such a number from
 * a time and a type. The display strings fall back to fixed values after a log line when the text
 * cannot be read, while buildNumber throws on text it cannot parse.
 */
#include "game/util/AppBuildInfo.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "game/util/GameDebug.h"

#ifndef VR_APP_VERSION
#error "VR_APP_VERSION comes from the build (project VERSION)"
#endif

namespace {
constexpr const char* kResource = "buildNumber";

// Nothing, without a log line of its own, when the file is missing: callers say it their way.
std::shared_ptr<vr::TextAsset> LoadBuildFile() {
    auto& assets = vr::AssetDatabase::instance();
    return assets.exists(kResource, typeid(vr::TextAsset)) ? assets.load<vr::TextAsset>(kResource) : nullptr;
}

// True only if the whole text is one number: "12a", an empty text, a leading space and an
// overflowing value all fail.
bool ParseInt(std::string_view text, long long& value) {
    const auto end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && at == end && !text.empty();
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
} // namespace

std::string AppBuildInfo::appVersionString() { return VR_APP_VERSION; }

// The result points into the caller's text, which must outlive it. The casts are needed because
// isspace is undefined for negative char values, such as UTF-8 bytes where char is signed.
std::string_view AppBuildInfo::Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Takes the text after the first colon up to the second, or to the end: "a:12:b" gives "12".
std::string_view AppBuildInfo::NumberPart(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) throw std::invalid_argument("no colon in the build number text");
    text.remove_prefix(colon + 1);
    return text.substr(0, text.find(':'));
}

// Packs up to three parts into one integer, three decimal digits each: "1.2.3" becomes 1 * 1000000
// + 2 * 1000 + 3 = 1002003. Places are counted from the right, so "1.2" becomes 1002.
int AppBuildInfo::VersionNumber(std::string_view versionText) {
    if (versionText.empty()) {
        GameDebug::LogError("版本为空");
        return 0;
    }
    std::string kept;
    int dots = 0;
    for (const char c : versionText) {
        if (c == '.' && ++dots == 3) {
            GameDebug::LogError("版本格式错误: " + std::string(versionText));
            break;
        }
        if (c == '.' || std::isdigit(static_cast<unsigned char>(c))) kept += c;
    }
    std::vector<std::string_view> parts;
    for (std::string_view rest = kept;;) {
        const size_t dot = rest.find('.');
        parts.push_back(rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    long long result = 0, factor = 1;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part, factor *= 1000) {
        // An empty part adds nothing but keeps its place, as continue still multiplies the factor:
        // "1..3" gives 1000003.
        if (part->empty()) continue;
        // A fourth digit could spill into the next part's place, so the whole version is refused.
        if (part->size() > 3) {
            GameDebug::LogError("版本格式错误: " + std::string(versionText));
            return 0;
        }
        long long value = 0;
        ParseInt(*part, value);
        result += value * factor;
    }
    // More than three parts cannot come out of the scan, so the result fits.
    return int(result);
}

// Reverses VersionNumber, padding minor to two digits and patch to three: 1002003 becomes
// "1.02.003".
std::string AppBuildInfo::ParseAppVersion(std::string_view appVersionStr) {
    long long v = 0;
    if (!ParseInt(Trim(appVersionStr), v) || v < 0 || v > 2147483647) {
        GameDebug::LogError("version parse error,appVersionStr:" + std::string(appVersionStr));
        return "";
    }
    const std::string minor = std::to_string(v % 1000000 / 1000), patch = std::to_string(v % 1000);
    return std::to_string(v / 1000000) + "." + std::string(minor.size() < 2 ? 2 - minor.size() : 0, '0') + minor + "." +
           std::string(patch.size() < 3 ? 3 - patch.size() : 0, '0') + patch;
}

// A missing file yields 0, but a text without a colon or a number outside 32 bits throws.
int AppBuildInfo::buildNumber() {
    const auto file = LoadBuildFile();
    if (!file) {
        GameDebug::LogError(std::string("appBuild文件读取失败,path:") + appBuildFile);
        return 0;
    }
    const std::string_view number = Trim(NumberPart(file->text));
    long long value = 0;
    if (!ParseInt(number, value) || value < -2147483647 - 1LL || value > 2147483647)
        throw std::invalid_argument("build number is not an integer: " + std::string(number));
    return int(value);
}

std::string AppBuildInfo::appBuildString() {
    const auto file = LoadBuildFile();
    if (!file) {
        GameDebug::LogError(std::string("加载buildNumber配置失败，路径:") + appBuildFile);
        return GetBuildString("0");
    }
    return GetBuildString(file->text);
}

// The view points into the argument, so the caller must keep that text alive. A returned number is
// never empty, which lets callers cut off its last digit without a check.
std::optional<std::string_view> AppBuildInfo::TrimmedNumber(std::string_view buildNumStr) {
    std::string_view number;
    try {
        number = Trim(NumberPart(buildNumStr));
        if (number.empty()) throw std::invalid_argument("empty build number");
    } catch (const std::exception& e) {
        GameDebug::LogError("解析版本号出错,版本号：" + std::string(number.empty() ? buildNumStr : number) + " " + e.what());
        return std::nullopt;
    }
    return number;
}

std::string AppBuildInfo::GetBuildString(std::string_view buildNumStr) {
    const auto number = TrimmedNumber(buildNumStr);
    if (!number) return kFallbackBuild;
    // "n:240305141" splits into "24030514" and "1", giving "24030514.Beta".
    return std::string(Trim(number->substr(0, number->size() - 1))) + ParseBuildTypeStr(number->substr(number->size() - 1));
}

std::string AppBuildInfo::ParseBuildTypeStr(std::string_view buildTypeStr) {
    if (buildTypeStr == "0") return ".Alpha";
    if (buildTypeStr == "1") return ".Beta";
    if (buildTypeStr == "2") return ".RC";
    if (buildTypeStr == "3") return "";
    GameDebug::LogError("未定义的buildType,value:" + std::string(buildTypeStr));
    return kFallbackBuildType;
}

std::string AppBuildInfo::GetBuildTypeStr() {
    const auto file = LoadBuildFile();
    if (!file) {
        GameDebug::LogError(std::string("加载buildNumber配置失败，路径:") + appBuildFile);
        return kFallbackBuildType;
    }
    const auto number = TrimmedNumber(file->text);
    return number ? ParseBuildTypeStr(number->substr(number->size() - 1)) : kFallbackBuildType;
}

// Year, month, day and hour take two digits each and the type goes last: year 24, month 3, day 5,
// hour 14 and type 1 give 240305141. With a one-digit type the nine digits fit an int.
int AppBuildInfo::GetBuild(BuildType type, const std::tm& t) {
    return std::stoi(TwoDigits((t.tm_year + 1900) % 100) + TwoDigits(t.tm_mon + 1) + TwoDigits(t.tm_mday) +
                     TwoDigits(t.tm_hour) + std::to_string(int(type)));
}

int AppBuildInfo::GetBuild(BuildType type) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        GameDebug::LogError("build号获取出错,the local time is unknown");
        return std::stoi(kFallbackBuild);
    }
    return GetBuild(type, local);
}

std::string AppBuildInfo::GetBuildStrWithoutBuildType(BuildType type) {
    const std::string build = std::to_string(GetBuild(type));
    // Drops the type digit, which leaves the date and hour.
    return build.substr(0, build.size() - 1);
}

BuildType AppBuildInfo::GetBuildType() { return GetBuildType(vr::AssetDatabase::instance().root() / appBuildFile); }

BuildType AppBuildInfo::GetBuildType(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        GameDebug::LogError("file no exist,file:" + file.string());
        return BuildType::Alpha;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string_view number = NumberPart(text);
    const char last = number.empty() ? '\0' : number.back();
    // Accepts the same digits as ParseBuildTypeStr, so the cast below gets a value from 0 to 3; an
    // empty number or another ending counts as Alpha.
    if (last < '0' || last > '3') {
        GameDebug::LogError("parse error,buildNum:" + std::string(number));
        return BuildType::Alpha;
    }
    return BuildType(last - '0');
}
