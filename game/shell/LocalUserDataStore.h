#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vr {
class PrefStore;
}
class LocalUserData;

// Reads the stored profile, or makes and stores a new one. A stored value that cannot be a
// profile (not text, too long, not a JSON object) is never thrown away: it is reported, kept
// under "LocalUserData.bad-<UTC seconds>", and a new profile takes its place.
class LocalUserDataStore {
public:
    static constexpr size_t kMaxTextBytes = size_t(1) << 20;

    // Fills `record`; true when a stored value had to be set aside.
    static bool Load(vr::PrefStore& store, LocalUserData& record);
    // Parses a stored text into `json`; what is wrong with it, or nothing when it holds a
    // profile object.
    static std::optional<std::string> Parse(std::string_view text, nlohmann::json& json);
    // A free key for a set-aside value.
    static std::string BadKey(const vr::PrefStore& store, int64_t utcSeconds);

private:
    static void Create(vr::PrefStore& store, LocalUserData& record);
    // The stored value as text; nothing when it is not text (`asText` then holds its form).
    static std::optional<std::string> StoredText(const vr::PrefStore& store, std::string& asText);
};
