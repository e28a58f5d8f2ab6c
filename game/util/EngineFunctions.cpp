/*
 * Turns seconds into clock texts, shortens names, rotates points and walks scene object trees.
 * Both time texts go through WholeSeconds first, so their integer arithmetic sees a bounded,
 * non-negative number. Both tree walks pass over a destroyed or inactive child together with
 * everything below it.
 */
#include "game/util/EngineFunctions.h"

#include <cmath>

#include "game/util/StringFormat.h"
#include "game/util/Utf8.h"

namespace {
constexpr size_t kShowedNameMax = 9;
constexpr size_t kShowedNameCut = 8;
constexpr double kLongestTime = 100.0 * 366 * 86400;

vr::SceneObject* FindActive(vr::SceneObject* o, std::string_view name) {
    // This also covers the starting object: when it is inactive the search ends here, even if its
    // own name matches.
    if (o->destroyed() || !o->activeInHierarchy()) return nullptr;
    if (o->name() == name) return o;
    for (auto& child : o->children())
        if (vr::SceneObject* found = FindActive(child.get(), name)) return found;
    return nullptr;
}

void SetLayerOfActive(vr::SceneObject* o, int layer) {
    for (auto& child : o->children())
        if (!child->destroyed() && child->activeInHierarchy()) {
            child->setLayer(layer);
            SetLayerOfActive(child.get(), layer);
        }
}
} // namespace

long long EngineFunctions::WholeSeconds(double seconds) {
    // The negated comparison also catches NaN, since any comparison with NaN is false.
    if (!(seconds > 0)) return 0;
    // The cap is applied while the value is still a double, because converting one too large for
    // long long is undefined behaviour.
    return static_cast<long long>(std::min(seconds, kLongestTime));
}

std::string EngineFunctions::TimeToDHMS(double secondsd) {
    const long long s = WholeSeconds(secondsd);
    const long long h = s / 3600 % 24, m = s / 60 % 60, sec = s % 60;
    if (s < 86400) return StringFormat::Format("{0:D2}:{1:D2}:{2:D2}", h, m, sec);
    // 90061 seconds are 25 hours, 1 minute and 1 second, which gives "1d 01:01:01".
    return StringFormat::Format("{0}d {1:D2}:{2:D2}:{3:D2}", s / 86400, h, m, sec);
}

std::string EngineFunctions::TimeToMS(double secondsd) {
    const long long s = WholeSeconds(secondsd);
    return StringFormat::Format("{0:D2}:{1:D2}", s / 60, s % 60);
}

vr::Transform* EngineFunctions::FindInChild(vr::Transform* trans, std::string_view name) {
    if (!trans) return nullptr;
    vr::SceneObject* found = FindActive(trans->gameObject(), name);
    return found ? &found->transform() : nullptr;
}

void EngineFunctions::SetLayerWithChilds(vr::SceneObject* obj, int layer) {
    if (!obj) return;
    // The object itself gets the layer even when it is inactive; only its descendants are tested.
    obj->setLayer(layer);
    SetLayerOfActive(obj, layer);
}

std::string EngineFunctions::GetShowedName(std::string_view name, bool showExtend) {
    if (Utf8::CharCount(name) <= kShowedNameMax) return std::string(name);
    return std::string(Utf8::Prefix(name, kShowedNameCut)) + (showExtend ? "..." : "");
}

vr::Vector3 EngineFunctions::ClockwiseRotateAround(vr::Vector3 pos, vr::Vector3 center, float angle) {
    const vr::Quaternion turn = glm::angleAxis(angle * vr::math::kDeg2Rad, vr::Vector3(0, 0, -1));
    // The offset from the center is turned, then moved back: with the center at the origin, (0, 1,
    // 0) turned by 90 degrees lands at about (1, 0, 0).
    return turn * (pos - center) + center;
}
