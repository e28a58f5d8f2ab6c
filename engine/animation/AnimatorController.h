#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace vr {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0; // bool and trigger: non-zero is set
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1; // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = -1; // state index on the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;   // normalised time of the source state
    float duration = 0;   // blend, seconds
    float offset = 0;     // normalised start time in the destination
    bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    std::shared_ptr<AnimationClip> clip; // none: an empty one-second state
    float speed = 1;
    int speedParameter = -1; // float parameter multiplying the speed, or -1
    std::vector<AnimatorTransition> transitions;

    // A clip built in code may say 0; times are divided by this, so it is never 0.
    float length() const { return clip && clip->length > 0 ? clip->length : 1.f; }
    bool loops() const { return clip && clip->loop; }
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;

    int findState(int hash) const;
};

// A state machine of clips (JSON asset, .controller):
// {"parameters": [{"name": "State", "type": "int", "default": 0}, {"name": "Jump", "type": "trigger"}],
//  "layers": [{"name": "Base", "default": "Idle",
//    "states": [{"name": "Idle", "clip": "Demo/Clips/Idle", "speed": 1, "speedParameter": "RunSpeed"}],
//    "transitions": [{"from": "Idle", "to": "Run", "conditions": [["State", "equals", 2]],
//                     "exitTime": 0.9, "duration": 0.1, "offset": 0}],
//    "anyState": [{"to": "Jump", "conditions": [["Jump", "if"]]}]}]}
// A clip is a resource path or an inline clip object. An override controller is
// {"base": "path/of/controller", "clips": {"OldClipName": "path/of/new/clip"}}.
class AnimatorController : public Asset {
public:
    using ClipLoader = std::function<std::shared_ptr<AnimationClip>(const std::string& path)>;
    using ControllerLoader = std::function<std::shared_ptr<AnimatorController>(const std::string& path)>;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int findParameter(int hash) const;
    int findParameter(std::string_view name) const;

    // A copy whose states play other clips: keyed by the replaced clip's name or path.
    std::shared_ptr<AnimatorController> withOverrides(
        const std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>& clips) const;

    // Nothing (one error naming `source` and the place) on bad data. Loaders default to the
    // asset database.
    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& j, const std::string& source,
                                                        ClipLoader clips = {}, ControllerLoader controllers = {});
    static std::shared_ptr<AnimatorController> fromText(const std::string& text, const std::string& source);
};

// Hash of a state or parameter name, the same everywhere (FNV-1a).
int animatorHash(std::string_view name);

} // namespace vr
