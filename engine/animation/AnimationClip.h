#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/core/TypeRegistry.h"

namespace vr {

// What one curve of a clip drives on its target object.
enum class ClipChannel : uint8_t {
    PositionX, PositionY, PositionZ, // local position
    RotationX, RotationY, RotationZ, // local Euler angles, degrees
    ScaleX, ScaleY, ScaleZ,          // local scale
    Active,                          // active flag: on above 0.5
    MaterialFloat,                   // a float property of the object's material
    MaterialColorR, MaterialColorG, MaterialColorB, MaterialColorA,
};

struct ClipCurve {
    std::string path;             // descendant of the animated object, "" for itself
    ClipChannel channel = ClipChannel::PositionX;
    std::string materialProperty; // for the material channels
    AnimationCurve curve;
};

// A named method called on the animated object's components when playback passes `time`.
struct ClipEvent {
    float time = 0;
    std::string function;
    MethodArg argument;
};

// Keyframed curves on named descendants, a length, a loop flag and events. JSON asset (.anim):
// {"length": 1, "loop": true,
//  "curves": [{"path": "Leg", "property": "rotation.x", "keys": [[0, 0], [0.5, 30], [1, 0]]}],
//  "events": [{"time": 0.5, "function": "OnStep", "arg": 1}]}
// Properties: position.x|y|z, rotation.x|y|z, scale.x|y|z, active, material.NAME (float),
// material.NAME.r|g|b|a (colour channel).
class AnimationClip : public Asset {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events; // sorted by time

    // Nothing (one error naming `source` and the place) on bad data.
    static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& j, const std::string& source);
    static std::shared_ptr<AnimationClip> fromText(const std::string& text, const std::string& source);
    // Parses "position.x" and the other property names; false for an unknown one.
    static bool parseProperty(std::string_view property, ClipChannel& channel, std::string& materialProperty);

    void sortEvents();
};

} // namespace vr
