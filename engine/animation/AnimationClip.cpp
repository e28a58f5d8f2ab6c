/*
 * Builds animation clips from JSON text. The asset loader reads a file and passes its content
 * through fromText to fromJson, which fills a new clip curve by curve and event by event, works
 * out its length and sorts the events last. A failed check logs one error and gives up on the
 * whole clip, so a caller gets a finished clip or null, never a half-filled one. The loader is
 * registered for the .anim extension during static initialisation.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace vr {
namespace {

// Relies on the X, Y and Z channels of a group being consecutive in ClipChannel: with first =
// RotationX, "y" gives RotationX + 1, which is RotationY. On failure out is left untouched.
bool parseAxis(std::string_view s, ClipChannel first, ClipChannel& out) {
    if (s.size() != 1 || s[0] < 'x' || s[0] > 'z') return false;
    out = static_cast<ClipChannel>(static_cast<int>(first) + (s[0] - 'x'));
    return true;
}

// A missing or null "arg" is valid and leaves the argument as the caller constructed it; booleans,
// arrays and objects are refused.
bool readEventArg(const nlohmann::json& e, MethodArg& arg) {
    if (!e.contains("arg") || e["arg"].is_null()) return true;
    const auto& a = e["arg"];
    // Integers must be tested first, because is_number() is true for them as well: 1 is stored as
    // an int, 1.5 as a float.
    if (a.is_number_integer()) arg = a.get<int>();
    else if (a.is_number()) arg = a.get<float>();
    else if (a.is_string()) arg = a.get<std::string>();
    else return false;
    return true;
}

// Cuts after the last slash and before the last dot, so "Anims/walk.fast.anim" gives "walk.fast".
std::string stemOf(const std::string& source) {
    const auto slash = source.find_last_of('/');
    std::string stem = slash == std::string::npos ? source : source.substr(slash + 1);
    const auto dot = stem.find_last_of('.');
    return dot == std::string::npos ? stem : stem.substr(0, dot);
}

std::shared_ptr<Asset> loadClipFile(const std::filesystem::path& file, const std::string& resourcePath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Animation clip " + file.string() + ": cannot be read");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto clip = AnimationClip::fromText(text.str(), file.string());
    // A name given in the JSON wins; the file stem only fills in for a missing, empty or
    // non-string one.
    if (clip && clip->name.empty()) clip->name = stemOf(resourcePath);
    return clip;
}

// Only the side effect of the initialiser matters here; the constant exists to run the
// registration.
[[maybe_unused]] const bool registered =
    AssetDatabase::registerLoader({typeid(AnimationClip), {".anim"}, loadClipFile});

} // namespace

// Writes materialProperty for material channels only, and on failure leaves both outputs as they
// were.
bool AnimationClip::parseProperty(std::string_view p, ClipChannel& channel, std::string& materialProperty) {
    auto after = [&](std::string_view prefix) -> std::optional<std::string_view> {
        if (p.substr(0, prefix.size()) != prefix) return std::nullopt;
        return p.substr(prefix.size());
    };
    if (p == "active") {
        channel = ClipChannel::Active;
        return true;
    }
    if (auto s = after("position.")) return parseAxis(*s, ClipChannel::PositionX, channel);
    if (auto s = after("rotation.")) return parseAxis(*s, ClipChannel::RotationX, channel);
    if (auto s = after("scale.")) return parseAxis(*s, ClipChannel::ScaleX, channel);
    if (auto s = after("material.")) {
        if (s->empty()) return false;
        static constexpr std::string_view suffixes[] = {".r", ".g", ".b", ".a"};
        for (int i = 0; i < 4; ++i) {
            const auto& suf = suffixes[i];
            // The strict size test keeps at least one character for the property name.
            // "material.Tint.g" gives the name "Tint" and MaterialColorR + 1, so the suffix order
            // must match the order of the colour channels in the enum.
            if (s->size() > suf.size() && s->substr(s->size() - suf.size()) == suf) {
                materialProperty = std::string(s->substr(0, s->size() - suf.size()));
                channel = static_cast<ClipChannel>(static_cast<int>(ClipChannel::MaterialColorR) + i);
                return true;
            }
        }
        // No colour suffix: the whole remainder is the name of a float property, as in
        // "material.Gloss".
        materialProperty = std::string(*s);
        channel = ClipChannel::MaterialFloat;
        return true;
    }
    return false;
}

void AnimationClip::sortEvents() {
    // The sort is stable, so events that share a time keep their order from the file.
    std::stable_sort(events.begin(), events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

std::shared_ptr<AnimationClip> AnimationClip::fromText(const std::string& text, const std::string& source) {
    // With exceptions switched off, malformed text comes back as a discarded value instead of
    // throwing.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::error("Animation clip " + source + ": not valid JSON");
        return nullptr;
    }
    return fromJson(j, source);
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::json& j, const std::string& source) {
    auto fail = [&](const std::string& what) {
        Log::error("Animation clip " + source + ": " + what);
        return nullptr;
    };
    if (!j.is_object()) return fail("expected a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    if (j.contains("name") && j["name"].is_string()) clip->name = j["name"].get<std::string>();
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return fail("\"loop\" must be true or false");
        clip->loop = j["loop"].get<bool>();
    }
    // Stands in for a missing "curves" or "events". It must outlive the references below, which
    // bind to it or to the element inside j without a copy.
    const nlohmann::json empty = nlohmann::json::array();
    const auto& curves = j.contains("curves") ? j["curves"] : empty;
    if (!curves.is_array()) return fail("\"curves\" must be an array");
    float lastKey = 0;
    for (size_t i = 0; i < curves.size(); ++i) {
        const auto& c = curves[i];
        const std::string at = "curves[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("property") || !c["property"].is_string())
            return fail(at + ": needs a \"property\"");
        ClipCurve curve;
        if (c.contains("path")) {
            if (!c["path"].is_string()) return fail(at + ": \"path\" must be a string");
            curve.path = c["path"].get<std::string>();
        }
        const auto property = c["property"].get<std::string>();
        if (!parseProperty(property, curve.channel, curve.materialProperty))
            return fail(at + ": unknown property \"" + property + "\"");
        std::string error;
        // A missing "keys" leaves error empty, which is how the message tells it from keys that
        // failed to parse.
        if (!c.contains("keys") || !readAnimationCurve(c["keys"], curve.curve, error))
            return fail(at + ": " + (error.empty() ? "needs \"keys\"" : error));
        lastKey = std::max(lastKey, curve.curve.endTime());
        clip->curves.push_back(std::move(curve));
    }
    const auto& events = j.contains("events") ? j["events"] : empty;
    if (!events.is_array()) return fail("\"events\" must be an array");
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        const std::string at = "events[" + std::to_string(i) + "]";
        ClipEvent event;
        if (!e.is_object() || !e.contains("function") || !e["function"].is_string() || !e.contains("time") ||
            !e["time"].is_number())
            return fail(at + ": needs \"time\" and \"function\"");
        event.time = e["time"].get<float>();
        event.function = e["function"].get<std::string>();
        if (!readEventArg(e, event.argument)) return fail(at + ": \"arg\" must be a number or a string");
        lastKey = std::max(lastKey, event.time);
        clip->events.push_back(std::move(event));
    }
    // Without an explicit "length" the clip ends at its latest key or event: keys up to 1 and an
    // event at 1.5 give 1.5. If nothing lies after 0 the length is 1, so it stays above 0 for the
    // code that divides by it.
    clip->length = lastKey > 0 ? lastKey : 1.f;
    if (j.contains("length")) {
        if (!j["length"].is_number() || !(j["length"].get<float>() > 0)) return fail("\"length\" must be above 0");
        clip->length = j["length"].get<float>();
    }
    clip->sortEvents();
    return clip;
}

} // namespace vr
