/*
 * Evaluates keyframed curves and converts them to and from JSON. Keys are kept sorted by time,
 * which evaluate needs for its binary search; it picks the two keys around the time and hands them
 * to segment. That uses a plain Hermite cubic when both facing weights are the default, and
 * otherwise a weighted Bezier whose time axis has to be inverted first. The field codec and the
 * clip reader share readAnimationCurve, which replaces the output only after all the input has
 * parsed.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace vr {
namespace {

// Compares with a tolerance, so a weight written in JSON as 0.33333 still takes the Hermite path.
bool defaultWeight(float w) { return std::abs(w - Keyframe::kDefaultWeight) < 1e-4f; }

// m0 and m1 are slopes per unit of s, not per unit of time, so the caller multiplies its tangents
// by the segment's duration.
float hermite(float v0, float m0, float v1, float m1, float s) {
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * v0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * v1 + (s3 - s2) * m1;
}

float bezier(float p0, float p1, float p2, float p3, float u) {
    const float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

// Parameter u in [0, 1] where the weighted segment's normalised time x(u) equals s.
float solveBezierTime(float x1, float x2, float s) {
    // Newton's method inside a bracket. x(u) rises from 0 to 1 when x1 and x2 lie in [0, 1], so
    // the sign of the error tells which end of [lo, hi] to move.
    float lo = 0, hi = 1, u = s;
    for (int i = 0; i < 24; ++i) {
        const float x = bezier(0, x1, x2, 1, u) - s;
        if (std::abs(x) < 1e-6f) break;
        if (x > 0) hi = u;
        else lo = u;
        const float v = 1 - u;
        const float dx = 3 * v * v * x1 + 6 * v * u * (x2 - x1) + 3 * u * u * (1 - x2);
        // A nearly flat slope would make the Newton step explode. The value -1 lies below any lo,
        // so it forces the bisection on the next line, as does a step that leaves the bracket.
        float next = dx > 1e-6f ? u - x / dx : -1.f;
        if (next <= lo || next >= hi) next = 0.5f * (lo + hi);
        u = next;
    }
    return u;
}

bool readKey(const Json& k, Keyframe& key, std::string& error) {
    if (k.is_array()) {
        const size_t n = k.size();
        if (n != 2 && n != 4 && n != 6) {
            error = "a key needs 2, 4 or 6 numbers";
            return false;
        }
        // Shorter keys keep these defaults: [0.5, 30] gets flat tangents and weights of 1/3. The
        // slots follow the field order of Keyframe.
        float v[6] = {0, 0, 0, 0, Keyframe::kDefaultWeight, Keyframe::kDefaultWeight};
        for (size_t i = 0; i < n; ++i) {
            if (!k[i].is_number()) {
                error = "a key holds numbers only";
                return false;
            }
            v[i] = k[i].get<float>();
        }
        key = {v[0], v[1], v[2], v[3], v[4], v[5]};
        return true;
    }
    if (k.is_object()) {
        // An absent field is accepted and keeps the default of Keyframe; only a present field of
        // the wrong type fails.
        auto num = [&](const char* name, float& out) {
            if (!k.contains(name)) return true;
            if (!k[name].is_number()) return false;
            out = k[name].get<float>();
            return true;
        };
        if (num("time", key.time) && num("value", key.value) && num("inTangent", key.inTangent) &&
            num("outTangent", key.outTangent) && num("inWeight", key.inWeight) && num("outWeight", key.outWeight))
            return true;
        error = "key fields must be numbers";
        return false;
    }
    error = "a key is an array or an object";
    return false;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Both tangents equal the slope, which makes the cubic a straight line: (0, 0) to (2, 6) gives
    // 3. Two keys at the same time get slope 0 instead of a division by zero.
    const float slope = t1 == t0 ? 0.f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::addKey(const Keyframe& key) {
    // upper_bound puts a new key after those with the same time: adding time 1 to keys at 0, 1, 1
    // returns index 3.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<int>(keys_.insert(it, key) - keys_.begin());
}

bool AnimationCurve::operator==(const AnimationCurve& other) const {
    return std::equal(keys_.begin(), keys_.end(), other.keys_.begin(), other.keys_.end(),
                      [](const Keyframe& a, const Keyframe& b) {
                          return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
                                 a.outTangent == b.outTangent && a.inWeight == b.inWeight &&
                                 a.outWeight == b.outWeight;
                      });
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    // NaN reads as the start so a bad progress never spreads into transforms.
    if (!(time > keys_.front().time)) return keys_.front().value;
    // With both ends handled, the search below finds neither begin() nor end(), so it - 1 and it
    // are both valid. Where two keys share a time, the later one supplies the value from that time
    // on, which makes a jump.
    if (time >= keys_.back().time) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    return segment(*(it - 1), *it, time);
}

float AnimationCurve::segment(const Keyframe& a, const Keyframe& b, float time) {
    const float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    // A non-finite tangent on either facing side makes a step, and it must be caught before it
    // reaches the arithmetic below.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    // For keys (0, 0) and (2, 6) with tangents 3, the scaled tangents are 6, and s = 0.5 gives
    // 0.75 + 3 - 0.75 = 3.
    if (defaultWeight(a.outWeight) && defaultWeight(b.inWeight))
        return hermite(a.value, a.outTangent * dt, b.value, b.inTangent * dt, s);
    const float wo = std::clamp(a.outWeight, 0.f, 1.f), wi = std::clamp(b.inWeight, 0.f, 1.f);
    // The control points lie at times 0, wo, 1 - wi and 1 of the segment. Clamping the weights
    // keeps time from running backwards, so each s has a matching u. The value is then taken at u,
    // not at s.
    const float u = solveBezierTime(wo, 1 - wi, s);
    return bezier(a.value, a.value + wo * dt * a.outTangent, b.value - wi * dt * b.inTangent, b.value, u);
}

bool readAnimationCurve(const Json& j, AnimationCurve& out, std::string& error) {
    if (j.is_string()) {
        const auto name = j.get<std::string>();
        if (name == "easeInOut") out = AnimationCurve::easeInOut();
        else if (name == "linear") out = AnimationCurve::linear();
        else {
            error = "unknown curve \"" + name + "\" (easeInOut, linear or a key list)";
            return false;
        }
        return true;
    }
    const Json* keys = &j;
    if (j.is_object() && j.contains("keys")) keys = &j["keys"];
    if (!keys->is_array()) {
        error = "expected a curve: a key list, \"easeInOut\" or \"linear\"";
        return false;
    }
    // Keys are collected aside, so a bad key leaves out unchanged. An empty list is valid and
    // gives a curve that evaluates to 0.
    std::vector<Keyframe> parsed;
    parsed.reserve(keys->size());
    for (const auto& k : *keys) {
        Keyframe key;
        if (!readKey(k, key, error)) return false;
        parsed.push_back(key);
    }
    out = AnimationCurve(std::move(parsed));
    return true;
}

void FieldCodec<AnimationCurve>::read(const Json& j, AnimationCurve& out, FieldReadContext& ctx) {
    std::string error;
    if (!readAnimationCurve(j, out, error)) ctx.error(error);
}

Json FieldCodec<AnimationCurve>::write(const AnimationCurve& curve, FieldWriteContext&) {
    Json keys = Json::array();
    for (const auto& k : curve.keys()) {
        Json key = {k.time, k.value, k.inTangent, k.outTangent};
        // The reader accepts 2, 4 or 6 numbers, so one unusual weight makes both be written.
        if (!defaultWeight(k.inWeight) || !defaultWeight(k.outWeight)) {
            key.push_back(k.inWeight);
            key.push_back(k.outWeight);
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

} // namespace vr
