/*
 * Moves, turns and scales a Transform by giving PlayAnim a target, a blend function, a setter and
 * a getter. The lambdas hold a Handle instead of the raw pointer and test it on each call, so a
 * Transform that goes away in mid-tween is skipped. Flags captured by the lambdas choose between
 * local and world space, and the setter and getter of one tween use the same space.
 */
#include "game/anim/ZTransformAnim.h"

#include <algorithm>
#include <cmath>

VR_REGISTER_COMPONENT(ZTransformAnim);

using vr::Handle;
using vr::Quaternion;
using vr::Transform;
using vr::Vector3;

namespace {
bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

Quaternion ZTransformAnim::RotateLerpFunc(const Quaternion& a, const Quaternion& b, float value) {
    const float t = std::clamp(value, 0.f, 1.f);
    // b and -b are the same rotation, but blending toward the one with a negative dot product
    // would take the longer way round.
    const Quaternion to = glm::dot(a, b) < 0 ? -b : b;
    const Quaternion q = a * (1 - t) + to * t;
    const float len = glm::length(q);
    // A sum of zero length, or a NaN one, cannot be normalised; b is returned instead.
    return len > 0 ? q / len : b;
}

AnimRoutine ZTransformAnim::MoveTo(Transform* trans, Vector3 targetPosition, float time, Callback onEnd) {
    return MoveTo(trans, targetPosition, time, std::move(onEnd), false);
}

AnimRoutine ZTransformAnim::MoveTo(Transform* trans, Vector3 targetPosition, float time, Callback onEnd, bool localPos) {
    const Handle<Transform> t(trans);
    return PlayAnim<Vector3>(
        targetPosition, time, LerpFunc,
        [t, localPos](const Vector3& v) {
            if (!t || std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z)) return;
            if (localPos) t->setLocalPosition(v);
            else t->setPosition(v);
        },
        [t, localPos] { return !t ? Vector3(0.f) : localPos ? t->localPosition() : t->position(); }, std::move(onEnd));
}

AnimRoutine ZTransformAnim::RotateTo(Transform* trans, Vector3 targetRotation, float time, Callback onEnd, bool localRot) {
    const Handle<Transform> t(trans);
    return PlayAnim<Vector3>(
        targetRotation, time, LerpFunc,
        [t, localRot](const Vector3& euler) {
            // Rejects infinities as well as NaN; the rotation then stays as last written.
            if (!t || !finite(euler)) return;
            if (localRot) t->setLocalEulerAngles(euler);
            else t->setEulerAngles(euler);
        },
        [t, localRot] { return !t ? Vector3(0.f) : localRot ? t->localEulerAngles() : t->eulerAngles(); },
        std::move(onEnd));
}

AnimRoutine ZTransformAnim::RotateTo(Transform* trans, Quaternion targetRotation, float time, Callback onEnd,
                                     bool localRot) {
    const Handle<Transform> t(trans);
    return PlayAnim<Quaternion>(
        targetRotation, time, RotateLerpFunc,
        [t, localRot](const Quaternion& q) {
            if (!t) return;
            if (localRot) t->setLocalRotation(q);
            else t->setRotation(q);
        },
        [t, localRot] { return !t ? Quaternion(1, 0, 0, 0) : localRot ? t->localRotation() : t->rotation(); },
        std::move(onEnd));
}

AnimRoutine ZTransformAnim::ScaleTo(Transform* trans, Vector3 targetScale, float time, Callback onEnd) {
    const Handle<Transform> t(trans);
    // LerpFunc does not clamp, so a blend value of 1.2 from scale 1 to 2 would give 2.2.
    return PlayAnim<Vector3>(
        targetScale, time, LerpFunc,
        [t](const Vector3& s) {
            if (t && finite(s)) t->setLocalScale(s);
        },
        [t] { return t ? t->localScale() : Vector3(1.f); }, std::move(onEnd));
}
