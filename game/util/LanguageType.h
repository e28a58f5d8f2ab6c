#pragma once
#include <optional>
#include <string_view>

// The game's languages; the member name is the stored and file form.
enum class LanguageType { CN = 0, EN = 1, TC = 2 };

inline const char* ToString(LanguageType type) {
    switch (type) {
    case LanguageType::CN: return "CN";
    case LanguageType::EN: return "EN";
    case LanguageType::TC: return "TC";
    }
    return "EN";
}

// By member name (exact case) or by number; nothing for anything else.
inline std::optional<LanguageType> ParseLanguageType(std::string_view text) {
    for (const LanguageType t : {LanguageType::CN, LanguageType::EN, LanguageType::TC})
        if (text == ToString(t) || (text.size() == 1 && text[0] == char('0' + int(t)))) return t;
    return std::nullopt;
}
