/*
 * Reads text settings from a JSON resource and picks the AES key from the environment or from
 * there. Each call of Text asks for the resource and parses it again.
 */
#include "game/util/SharedConfig.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "game/util/GameDebug.h"

namespace {
constexpr const char* kResource = "Data/Shared/SharedConfig";

} // namespace

std::string SharedConfig::Text(std::string_view key) {
    const auto file = vr::AssetDatabase::instance().load<vr::TextAsset>(kResource);
    if (!file) return "";
    // With exceptions turned off, malformed JSON gives a discarded value, which the is_object test
    // below rejects.
    const auto json = nlohmann::json::parse(file->text, nullptr, false);
    const std::string name(key);
    if (!json.is_object() || !json.contains(name) || !json[name].is_string()) return "";
    return json[name].get<std::string>();
}

std::string SharedConfig::GameVersionAESKey() {
    const char* env = std::getenv("VITALRUN_GAME_VERSION_AES_KEY");
    // An empty variable counts as unset, but one of the wrong length is not replaced by the
    // resource's key.
    std::string key = env && *env ? env : Text("GameVersionAESKey");
    if (key.size() != 32) {
        GameDebug::LogError(std::string("GameVersionAESKey is not set (") + kResource + ")");
        return "";
    }
    return key;
}
