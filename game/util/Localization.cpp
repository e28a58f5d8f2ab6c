/*
 * Looks up texts by key in a table loaded from a JSON asset named after the language. The language
 * is the stored preference when ParseLanguageType accepts it, else the one derived from the
 * environment's locale. The shared instance loads its table once, at first use. setLanguage only
 * stores the choice, so lookups keep using the loaded table until LoadData runs again.
 */
#include "game/util/Localization.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/PrefStore.h"
#include "game/util/GameDebug.h"

namespace {
std::string Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a backslash followed by n becomes a line feed; any other backslash, including one
        // at the very end, is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The first locale the environment names, as the C library reads them.
std::string EnvironmentLocale() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            const std::string_view v(value);
            // LANGUAGE may hold a list in order of preference, so "zh_TW:en" gives "zh_TW".
            return std::string(v.substr(0, v.find(':')));
        }
    }
    return "";
}
} // namespace

Localization& Localization::instance() {
    static Localization shared = [] {
        Localization l;
        l.LoadData();
        return l;
    }();
    return shared;
}

void Localization::LoadData() {
    const char* name = ToString(language());
    const std::string path = std::string(localizationDataDir) + "/" + name;
    auto& assets = vr::AssetDatabase::instance();
    if (!assets.exists(path, typeid(vr::TextAsset))) {
        GameDebug::LogError(std::string("找不到语言数据文件：") + name);
        return;
    }
    const auto table = assets.load<vr::TextAsset>(path);
    if (!table) return; // unreadable: the asset database said why
    LoadTable(table->text, path);
}

void Localization::LoadTable(std::string_view text, const std::string& source) {
    // With exceptions switched off, a parse failure yields a discarded value that is not an
    // object, so the next test covers broken text as well. The table is cleared only after that
    // test, so a bad file leaves the previous texts in place.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        GameDebug::LogError("语言数据文件不是 JSON 对象：" + source);
        return;
    }
    m_Dict.clear();
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) m_Dict[key] = value.get<std::string>();
        else GameDebug::LogError("语言数据的值不是文本：" + key + " (" + source + ")");
    }
}

std::string Localization::GetValue(std::string_view key) const {
    bool found = false;
    return GetValue(key, found);
}

std::string Localization::GetValue(std::string_view key, bool& get) const {
    const auto it = m_Dict.find(std::string(key));
    get = it != m_Dict.end();
    if (!get) {
        GameDebug::LogError("找不到语言值：" + std::string(key));
        // The fallback names the key, so a missing text shows up on screen; callers that must tell
        // the cases apart use `get`.
        return "Invalid key:" + std::string(key);
    }
    return Unescaped(it->second);
}

LanguageType Localization::language() {
    const std::string stored = vr::PrefStore::instance().getString(LanguageType_Key);
    if (const auto parsed = ParseLanguageType(stored)) return *parsed;
    return systemLanguage();
}

void Localization::setLanguage(LanguageType value) { vr::PrefStore::instance().setString(LanguageType_Key, ToString(value)); }

LanguageType Localization::systemLanguage() { return LanguageOfLocale(EnvironmentLocale()); }

LanguageType Localization::LanguageOfLocale(std::string_view locale) {
    // The encoding and modifier are cut off, then case and separator are unified: "zh_TW.UTF-8"
    // becomes "zh-tw" and gives TC, while "zh_CN.UTF-8" becomes "zh-cn" and gives CN.
    std::string tag(locale.substr(0, locale.find_first_of(".@")));
    for (char& c : tag) c = c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    // The hyphen in the prefix keeps out longer language codes that merely begin with "zh"; an
    // empty locale also ends here as EN.
    if (tag != "zh" && !tag.starts_with("zh-")) return LanguageType::EN;
    for (const char* traditional : {"zh-hant", "zh-tw", "zh-hk", "zh-mo"})
        if (tag.starts_with(traditional)) return LanguageType::TC;
    return LanguageType::CN;
}
