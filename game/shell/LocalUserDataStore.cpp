/*
 * Fills a record from the preference store or starts a new profile. StoredText decides whether the
 * stored value is text and Parse whether that text is a JSON object; only a value that passes both
 * reaches FromJson. One that fails is copied to a free key before Create overwrites the main key,
 * and that order is what preserves it.
 */
#include "game/shell/LocalUserDataStore.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/platform/PrefStore.h"
#include "game/shell/Game.h"
#include "game/shell/LocalUserData.h"
#include "game/util/GameDebug.h"
#include "game/util/TextForm.h"

namespace {
constexpr const char* kKey = Game::LocalUserDataKey;
}

bool LocalUserDataStore::Load(vr::PrefStore& store, LocalUserData& record) {
    // Has to come first: for a missing key StoredText would get its two different defaults back
    // and take the value for something other than text.
    if (!store.hasKey(kKey)) {
        Create(store, record);
        return false;
    }
    std::string kept;
    const auto text = StoredText(store, kept);
    nlohmann::json json;
    const auto problem = text ? Parse(*text, json) : std::optional<std::string>("is not text");
    if (!problem) {
        GameDebug::Log("读取本地数据：" + *text);
        record.FromJson(json);
        return false;
    }
    // For a value that is not text, StoredText has already put its printed form, if it found one,
    // into `kept`.
    if (text) kept = *text;
    const std::string badKey = BadKey(store, int64_t(std::time(nullptr)));
    store.setString(badKey, kept);
    GameDebug::LogError("The stored profile \"" + std::string(kKey) + "\" " + *problem + "; it is kept under \"" +
                        badKey + "\" and a new profile starts");
    Create(store, record);
    return true;
}

void LocalUserDataStore::Create(vr::PrefStore& store, LocalUserData& record) {
    record.InitTestData();
    store.setString(kKey, record.ToText());
}

std::optional<std::string> LocalUserDataStore::Parse(std::string_view text, nlohmann::json& json) {
    // Checked before parsing, so an oversized text costs no parser time or memory. The returned
    // phrases complete the sentence Load logs.
    if (text.size() > kMaxTextBytes) return "is over 1 MiB (" + std::to_string(text.size()) + " bytes)";
    // The false turns parser exceptions off; a syntax error gives a discarded value instead,
    // tested next.
    json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::string("is not JSON");
    if (!json.is_object()) return std::string("is not a JSON object");
    return std::nullopt;
}

std::string LocalUserDataStore::BadKey(const vr::PrefStore& store, int64_t utcSeconds) {
    const std::string base = std::string(kKey) + ".bad-" + std::to_string(utcSeconds);
    std::string key = base;
    // Values set aside within the same second get the suffixes -2, -3 and so on, so none replaces
    // another.
    for (int n = 2; store.hasKey(key); ++n)
        key = base + "-" + std::to_string(n);
    return key;
}

std::optional<std::string> LocalUserDataStore::StoredText(const vr::PrefStore& store, std::string& asText) {
    // Each read gives its default for a value of another type, so two defaults tell the type.
    if (store.getString(kKey, "a") == store.getString(kKey, "b")) return store.getString(kKey);
    if (const int i = store.getInt(kKey, 0); i == store.getInt(kKey, 1))
        asText = std::to_string(i);
    else if (const float f = store.getFloat(kKey, 0.f); f == store.getFloat(kKey, 1.f))
        asText = TextForm::Of(f);
    return std::nullopt;
}
