/*
 * Turns JSON text into a state machine of clips and looks up its states and parameters by hash. A
 * .controller file passes from the registered loader to fromText, which parses it, and then to
 * fromJson, which either has a ControllerReader build a new controller or copies a base controller
 * with some clips swapped. The reader goes through parameters, then layers, and within a layer
 * states before transitions, because later parts refer to earlier ones by name and are stored as
 * vector indices. Reordering those vectors afterwards would break the links.
 */
#include "engine/animation/AnimatorController.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace vr {

// Bytes are taken as unsigned char so that characters above 127 are not sign-extended before the
// xor, and the uint32_t product wraps by design. Results can be negative: "a" gives 0xE40C292C,
// which is -468965076 as int. So a negative hash is valid and can't serve as a "none" marker,
// unlike the -1 index returned by the lookups below.
int animatorHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h);
}

// Linear scan that compares hashes only. readState refuses a second state with the same hash, so
// in a layer read from JSON at most one index can match.
int AnimatorLayer::findState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const { return findParameter(animatorHash(name)); }

// Copies layers and states by value while the clips stay shared, so the source controller keeps
// its own clips. Only the clip pointer of a state changes, which leaves hashes, transition indices
// and parameter indices valid. Each state is looked up once by its old clip, so replacements don't
// chain: with A mapped to B and B mapped to A, the two clips simply trade places.
std::shared_ptr<AnimatorController> AnimatorController::withOverrides(
    const std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>& clips) const {
    auto copy = std::make_shared<AnimatorController>(*this);
    for (auto& layer : copy->layers)
        for (auto& state : layer.states) {
            if (!state.clip) continue;
            auto it = clips.find(state.clip->name);
            // The clip's name wins; its path is tried only when no key equals the name.
            if (it == clips.end()) it = clips.find(state.clip->path());
            // A null replacement counts as no override and leaves the old clip in place.
            if (it != clips.end() && it->second) state.clip = it->second;
        }
    return copy;
}

namespace {

using Json = nlohmann::json;

// Reading one controller file; the first problem stops it with a message naming the place.
class ControllerReader {
public:
    ControllerReader(const std::string& source, AnimatorController::ClipLoader clips)
        : source_(source), clips_(std::move(clips)) {}

    bool read(const Json& j, AnimatorController& out) {
        if (!j.is_object()) return fail("expected a JSON object");
        // Parameters come first because speed parameters and conditions resolve names against
        // out.parameters. where_ is still empty here, so these messages carry only the source.
        if (!readParameters(member(j, "parameters"), out)) return false;
        const Json& layers = member(j, "layers");
        if (!layers.is_array() || layers.empty()) return fail("needs at least one layer");
        for (size_t i = 0; i < layers.size(); ++i) {
            AnimatorLayer layer;
            // Set before readLayer so that an error inside the second layer reads "layers[1]: ..."
            // after the source.
            where_ = "layers[" + std::to_string(i) + "]";
            if (!readLayer(layers[i], out, layer)) return false;
            // Only a completely read layer is appended. After a failure, out may already hold
            // parameters and earlier layers, and fromJson discards it.
            out.layers.push_back(std::move(layer));
        }
        return true;
    }

    // Returns false so that a caller can log and stop in one statement.
    bool fail(const std::string& what) {
        Log::error("Animator controller " + source_ + ": " + (where_.empty() ? "" : where_ + ": ") + what);
        return false;
    }

private:
    // An absent key reads as an empty list, so optional lists need no special case. A key that is
    // present comes back whatever its type, which is why callers still test is_array. The fallback
    // is static because a reference to it is returned.
    static const Json& member(const Json& j, const char* name) {
        static const Json emptyArray = Json::array();
        return j.is_object() && j.contains(name) ? j[name] : emptyArray;
    }

    bool readParameters(const Json& params, AnimatorController& out) {
        if (!params.is_array()) return fail("\"parameters\" must be an array");
        for (const auto& p : params) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) return fail("a parameter needs a name");
            AnimatorParameter param;
            param.name = p["name"].get<std::string>();
            param.hash = animatorHash(param.name);
            const std::string type = p.value("type", std::string("float"));
            if (type == "float") param.type = AnimatorParameterType::Float;
            else if (type == "int") param.type = AnimatorParameterType::Int;
            else if (type == "bool") param.type = AnimatorParameterType::Bool;
            else if (type == "trigger") param.type = AnimatorParameterType::Trigger;
            else return fail("parameter \"" + param.name + "\": unknown type \"" + type + "\"");
            // Defaults are stored as float for all parameter types: true becomes 1, and an int
            // default of 2 becomes 2.0.
            if (p.contains("default")) {
                const auto& d = p["default"];
                if (d.is_boolean()) param.defaultValue = d.get<bool>() ? 1.f : 0.f;
                else if (d.is_number()) param.defaultValue = d.get<float>();
                else return fail("parameter \"" + param.name + "\": default must be a number or a bool");
            }
            // Checked before the push, or the parameter would find itself. Two different names
            // with equal hashes are refused too, since lookups could not tell them apart.
            if (out.findParameter(param.hash) >= 0) return fail("parameter \"" + param.name + "\" declared twice");
            out.parameters.push_back(std::move(param));
        }
        return true;
    }

    // All states are read before the default and the transitions, so a transition may lead to a
    // state listed further down in the file.
    bool readLayer(const Json& l, const AnimatorController& controller, AnimatorLayer& layer) {
        if (!l.is_object()) return fail("expected an object");
        layer.name = l.value("name", std::string("Base Layer"));
        if (l.contains("weight") && l["weight"].is_number()) layer.weight = l["weight"].get<float>();
        const Json& states = member(l, "states");
        if (!states.is_array() || states.empty()) return fail("needs at least one state");
        for (const auto& s : states)
            if (!readState(s, controller, layer)) return false;
        // Without "default", the layer starts in the first state listed.
        layer.defaultState = 0;
        if (l.contains("default")) {
            if (!l["default"].is_string()) return fail("\"default\" must be a state name");
            const auto index = stateIndex(layer, l["default"].get<std::string>());
            if (!index) return false;
            layer.defaultState = *index;
        }
        const Json& transitions = member(l, "transitions");
        if (!transitions.is_array()) return fail("\"transitions\" must be an array");
        for (const auto& t : transitions) {
            if (!t.is_object() || !t.contains("from") || !t["from"].is_string())
                return fail("a transition needs \"from\" (use \"anyState\" for transitions from any state)");
            const auto from = stateIndex(layer, t["from"].get<std::string>());
            AnimatorTransition transition;
            // When "from" is unknown, stateIndex has already logged it and the short circuit skips
            // readTransition, so only one error appears.
            if (!from || !readTransition(t, controller, layer, transition)) return false;
            // Stored on the source state in file order; "from" itself is not kept.
            layer.states[*from].transitions.push_back(std::move(transition));
        }
        const Json& any = member(l, "anyState");
        if (!any.is_array()) return fail("\"anyState\" must be an array");
        for (const auto& t : any) {
            AnimatorTransition transition;
            if (!readTransition(t, controller, layer, transition)) return false;
            layer.anyState.push_back(std::move(transition));
        }
        return true;
    }

    bool readState(const Json& s, const AnimatorController& controller, AnimatorLayer& layer) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return fail("a state needs a name");
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        state.hash = animatorHash(state.name);
        if (layer.findState(state.hash) >= 0) return fail("state \"" + state.name + "\" declared twice");
        if (s.contains("speed")) {
            if (!s["speed"].is_number()) return fail("state \"" + state.name + "\": speed must be a number");
            state.speed = s["speed"].get<float>();
        }
        if (s.contains("speedParameter")) {
            const auto name = s.value("speedParameter", std::string());
            state.speedParameter = controller.findParameter(name);
            // The index test must come first: an unknown name gives -1, which must not reach the
            // subscript.
            if (state.speedParameter < 0 ||
                controller.parameters[state.speedParameter].type != AnimatorParameterType::Float)
                return fail("state \"" + state.name + "\": no float parameter \"" + name + "\"");
        }
        // A missing or null "clip" leaves the state without one, and length() then reports one
        // second.
        if (s.contains("clip")) {
            const auto& c = s["clip"];
            // A missing clip file is logged by the loader; the state still exists, empty.
            if (c.is_string()) state.clip = clips_(c.get<std::string>());
            else if (c.is_object()) {
                state.clip = AnimationClip::fromJson(c, source_ + " state " + state.name);
                // A bad inline clip rejects the whole controller, whereas a clip path that yields
                // nothing still leaves a usable state.
                if (!state.clip) return false;
                // An unnamed inline clip takes the state's name, which gives withOverrides a key
                // to find it by.
                if (state.clip->name.empty()) state.clip->name = state.name;
            } else if (!c.is_null()) return fail("state \"" + state.name + "\": clip must be a path or an object");
        }
        layer.states.push_back(std::move(state));
        return true;
    }

    // Logs the failure itself, so callers just return false. The optional separates "not found"
    // from index 0, which is a valid state.
    std::optional<int> stateIndex(const AnimatorLayer& layer, const std::string& name) {
        const int index = layer.findState(animatorHash(name));
        if (index < 0) {
            fail("no state \"" + name + "\"");
            return std::nullopt;
        }
        return index;
    }

    bool readTransition(const Json& t, const AnimatorController& controller, const AnimatorLayer& layer,
                        AnimatorTransition& out) {
        if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) return fail("a transition needs \"to\"");
        const auto to = stateIndex(layer, t["to"].get<std::string>());
        if (!to) return false;
        out.destination = *to;
        // An absent key succeeds and leaves the struct's default: exitTime 1, duration 0, offset
        // 0.
        auto number = [&](const char* name, float& value) {
            if (!t.contains(name)) return true;
            if (!t[name].is_number()) return fail(std::string("transition \"") + name + "\" must be a number");
            value = t[name].get<float>();
            return true;
        };
        // Giving an exit time switches it on, but an explicit "hasExitTime" read below has the
        // last word. With exitTime 0.9 and hasExitTime false, the 0.9 is stored while the flag
        // ends up false; with hasExitTime true alone, the exit time stays 1.
        if (t.contains("exitTime")) out.hasExitTime = true;
        if (!number("exitTime", out.exitTime) || !number("duration", out.duration) || !number("offset", out.offset))
            return false;
        if (t.contains("hasExitTime") && t["hasExitTime"].is_boolean()) out.hasExitTime = t["hasExitTime"].get<bool>();
        if (t.contains("canTransitionToSelf") && t["canTransitionToSelf"].is_boolean())
            out.canTransitionToSelf = t["canTransitionToSelf"].get<bool>();
        // A negative blend time is raised to 0 rather than rejected.
        out.duration = std::max(0.f, out.duration);
        const Json& conditions = member(t, "conditions");
        if (!conditions.is_array()) return fail("\"conditions\" must be an array");
        for (const auto& c : conditions) {
            AnimatorCondition condition;
            if (!readCondition(c, controller, condition)) return false;
            out.conditions.push_back(condition);
        }
        return true;
    }

    // ["Param", "mode"(, threshold)] or {"parameter": ..., "mode": ..., "threshold": ...}.
    bool readCondition(const Json& c, const AnimatorController& controller, AnimatorCondition& out) {
        // The threshold starts at 0 so that a two-element condition such as ["Jump", "if"] passes
        // the type check. Name and mode start as null, so a condition of any other shape fails
        // that same check.
        Json name, mode, threshold = 0;
        if (c.is_array() && (c.size() == 2 || c.size() == 3)) {
            name = c[0];
            mode = c[1];
            if (c.size() == 3) threshold = c[2];
        } else if (c.is_object()) {
            name = c.value("parameter", Json());
            mode = c.value("mode", Json());
            threshold = c.value("threshold", Json(0));
        }
        if (!name.is_string() || !mode.is_string() || !(threshold.is_number() || threshold.is_boolean()))
            return fail("a condition is [parameter, mode, threshold]");
        out.parameter = controller.findParameter(name.get<std::string>());
        if (out.parameter < 0) return fail("condition on unknown parameter \"" + name.get<std::string>() + "\"");
        // Booleans map to 1 and 0, the same way parameter defaults are stored.
        out.threshold = threshold.is_boolean() ? (threshold.get<bool>() ? 1.f : 0.f) : threshold.get<float>();
        static const std::pair<const char*, ConditionMode> modes[] = {
            {"if", ConditionMode::If},          {"ifNot", ConditionMode::IfNot}, {"greater", ConditionMode::Greater},
            {"less", ConditionMode::Less},      {"equals", ConditionMode::Equals},
            {"notEqual", ConditionMode::NotEqual}};
        for (const auto& [text, value] : modes)
            if (mode.get<std::string>() == text) {
                out.mode = value;
                return checkMode(controller.parameters[out.parameter], out.mode);
            }
        return fail("unknown condition mode \"" + mode.get<std::string>() + "\"");
    }

    // Bool takes if and ifNot, trigger only if, float greater and less, and int all four
    // comparisons. Triggers are tested first because ifNot would pass the flag comparison below.
    // For an int with "if", flag is false and flagMode true, so the mismatch is refused.
    bool checkMode(const AnimatorParameter& p, ConditionMode mode) {
        const bool flag = p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
        const bool flagMode = mode == ConditionMode::If || mode == ConditionMode::IfNot;
        if (p.type == AnimatorParameterType::Trigger && mode != ConditionMode::If)
            return fail("trigger \"" + p.name + "\" only takes \"if\"");
        if (flag != flagMode) return fail("condition mode does not fit parameter \"" + p.name + "\"");
        if (p.type == AnimatorParameterType::Float && (mode == ConditionMode::Equals || mode == ConditionMode::NotEqual))
            return fail("float parameter \"" + p.name + "\" takes \"greater\" or \"less\"");
        return true;
    }

    std::string source_;
    AnimatorController::ClipLoader clips_;
    std::string where_;
};

std::shared_ptr<Asset> loadControllerFile(const std::filesystem::path& file, const std::string&) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Animator controller " + file.string() + ": cannot be read");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return AnimatorController::fromText(text.str(), file.string());
}

// The initializer does the registering during static initialization, so no setup code has to call
// it. Nothing reads the variable itself, hence maybe_unused.
[[maybe_unused]] const bool registered =
    AssetDatabase::registerLoader({typeid(AnimatorController), {".controller"}, loadControllerFile});

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::fromText(const std::string& text, const std::string& source) {
    // With exceptions turned off, a syntax error comes back as a discarded value instead of a
    // throw, so it must be tested before use.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::error("Animator controller " + source + ": not valid JSON");
        return nullptr;
    }
    return fromJson(j, source);
}

// An object with "base" is treated as an override, and any "parameters" or "layers" beside it are
// ignored. The base may be an override too; the keys in "clips" then have to match the clips it
// ended up with, not the ones it replaced.
std::shared_ptr<AnimatorController> AnimatorController::fromJson(const nlohmann::json& j, const std::string& source,
                                                                 ClipLoader clips, ControllerLoader controllers) {
    if (!clips) clips = [](const std::string& path) { return AssetDatabase::instance().load<AnimationClip>(path); };
    if (!controllers)
        controllers = [](const std::string& path) { return AssetDatabase::instance().load<AnimatorController>(path); };
    // Built before the branch because the override path also reports through its fail(). The
    // reader gets its own copy of the clip loader, so clips stays usable below.
    ControllerReader reader(source, clips);
    if (j.is_object() && j.contains("base")) {
        // The comma operator logs first, drops the false and returns the null pointer.
        if (!j["base"].is_string()) return reader.fail("\"base\" must be a controller path"), nullptr;
        auto base = controllers(j["base"].get<std::string>());
        if (!base) return reader.fail("base controller \"" + j["base"].get<std::string>() + "\" did not load"), nullptr;
        std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> swaps;
        if (j.contains("clips")) {
            if (!j["clips"].is_object()) return reader.fail("\"clips\" maps old clip names to new clip paths"), nullptr;
            for (const auto& [from, to] : j["clips"].items()) {
                if (!to.is_string()) return reader.fail("override of \"" + from + "\" must be a clip path"), nullptr;
                // A replacement that doesn't load adds no entry, so the state keeps the base
                // controller's clip and the override still succeeds.
                if (auto clip = clips(to.get<std::string>())) swaps[from] = clip;
            }
        }
        return base->withOverrides(swaps);
    }
    auto controller = std::make_shared<AnimatorController>();
    if (!reader.read(j, *controller)) return nullptr;
    return controller;
}

} // namespace vr
