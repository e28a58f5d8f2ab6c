#pragma once
#include <vector>

#include "engine/core/FieldCodec.h"

namespace vr {

// One key of a response curve. Weights are fractions of the segment on each side; at 1/3 the
// segment is the plain cubic Hermite of the two tangents.
struct Keyframe {
    static constexpr float kDefaultWeight = 1.f / 3.f;
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = kDefaultWeight;
    float outWeight = kDefaultWeight;
};

// A keyframed curve from time to value: cubic between keys, clamped to the end keys outside
// them. An infinite tangent holds the left key's value over the segment (a step).
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // 3p^2 - 2p^3 shape between the two keys (zero slope at both).
    static AnimationCurve easeInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static AnimationCurve linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static AnimationCurve constant(float t0, float t1, float value);

    float evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Inserts keeping the keys sorted by time; returns its index.
    int addKey(const Keyframe& key);
    void clear() { keys_.clear(); }
    float startTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

    bool operator==(const AnimationCurve&) const;

private:
    static float segment(const Keyframe& a, const Keyframe& b, float time);
    std::vector<Keyframe> keys_;
};

// JSON: "easeInOut" / "linear", or an array of keys (or {"keys": [...]}) where a key is
// [time, value(, inTangent, outTangent(, inWeight, outWeight))] or an object with those names.
template <>
struct FieldCodec<AnimationCurve> {
    static void read(const Json& j, AnimationCurve& out, FieldReadContext& ctx);
    static Json write(const AnimationCurve& curve, FieldWriteContext& ctx);
    static void remap(AnimationCurve&, const RemapTable&) {}
};

// The same reading without a template around it; errors go to `error`.
bool readAnimationCurve(const Json& j, AnimationCurve& out, std::string& error);

} // namespace vr
