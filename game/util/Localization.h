#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/util/LanguageType.h"

// Texts by key in the current language. The shared instance loads the table of the language
// current when it is first used; a language chosen later shows from the next launch. Main
// thread only.
class Localization {
public:
    static constexpr const char* localizationDataDir = "Data/Shared/Localization";
    static constexpr const char* LanguageType_Key = "LanguageType_Key";

    static Localization& instance();

    // An empty table; LoadData fills it.
    Localization() = default;
    void LoadData();
    // The table from JSON text, an object of texts (`source` names it in error lines); other
    // text leaves the table as it was.
    void LoadTable(std::string_view json, const std::string& source);

    // The text with every backslash-n pair turned into a line break; for an unknown key an
    // error line and "Invalid key:" followed by the key.
    std::string GetValue(std::string_view key) const;
    std::string GetValue(std::string_view key, bool& get) const;
    // Whether the table holds the key (no error line when it does not).
    bool HasKey(std::string_view key) const { return m_Dict.count(std::string(key)) > 0; }

    // The stored language, else the device's.
    static LanguageType language();
    // Stored only; the loaded table stays.
    static void setLanguage(LanguageType value);
    // The device's language (from the locale of the environment).
    static LanguageType systemLanguage();
    // "zh_CN.UTF-8", "zh-Hans", "zh" -> CN; "zh_TW", "zh-HK", "zh-Hant" -> TC; others -> EN.
    static LanguageType LanguageOfLocale(std::string_view locale);

private:
    std::unordered_map<std::string, std::string> m_Dict;
};
