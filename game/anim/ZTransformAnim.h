#pragma once
#include "engine/core/Transform.h"
#include "game/anim/AnimBase.h"

// Moves, turns and scales a scene object over time.
class ZTransformAnim : public AnimBase {
    VR_COMPONENT(ZTransformAnim, AnimBase)
public:
    // World position.
    AnimRoutine MoveTo(vr::Transform* trans, vr::Vector3 targetPosition, float time, Callback onEnd);
    // Local position when `localPos`; a blended value with a NaN component is not written.
    AnimRoutine MoveTo(vr::Transform* trans, vr::Vector3 targetPosition, float time, Callback onEnd, bool localPos);
    // Euler angles in degrees, blended per component from the current angles (0..360): no
    // shortest path, so 350 to 10 turns back through 180.
    AnimRoutine RotateTo(vr::Transform* trans, vr::Vector3 targetRotation, float time, Callback onEnd, bool localRot);
    AnimRoutine RotateTo(vr::Transform* trans, vr::Quaternion targetRotation, float time, Callback onEnd, bool localRot);
    AnimRoutine ScaleTo(vr::Transform* trans, vr::Vector3 targetScale, float time, Callback onEnd);

    static vr::Vector3 LerpFunc(const vr::Vector3& a, const vr::Vector3& b, float value) { return a + (b - a) * value; }
    // Normalised linear blend along the shorter arc, value clamped to [0, 1].
    static vr::Quaternion RotateLerpFunc(const vr::Quaternion& a, const vr::Quaternion& b, float value);
};
