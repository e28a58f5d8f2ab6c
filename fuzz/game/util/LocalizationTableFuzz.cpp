// Localization tables are shipped JSON: any bytes must load as a table or leave it empty, and
// then every key, known or not, must look up to its text with line breaks or to the miss text.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/game/FuzzCheck.h"
#include "game/util/Localization.h"

namespace {
bool HoldsText(const nlohmann::json& table, const std::string& key) {
    return table.is_object() && table.contains(key) && table[key].is_string();
}

void LookUp(const Localization& table, const std::string& key, bool expected) {
    bool found = !expected;
    const std::string text = table.GetValue(key, found);
    fuzz::Require(found == expected, "a key is found exactly when the table holds a text for it");
    if (!found) fuzz::Require(text == "Invalid key:" + key, "a missing key gives the miss text");
    else fuzz::Require(text.find("\\n") == std::string::npos, "no backslash-n pair survives a lookup");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Localization table;
    table.LoadTable(text, "fuzz input");
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object())
        for (const auto& [key, value] : json.items()) LookUp(table, key, value.is_string());
    for (const std::string& key : {std::string(text.substr(0, 16)), std::string("confirm")})
        LookUp(table, key, HoldsText(json, key));
    return 0;
}
