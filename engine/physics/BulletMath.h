#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace vr::bt {

// Our world and Bullet's share axes and handedness: conversions copy components only.
inline btVector3 vec(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion quat(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion quat(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform pose(const Vector3& p, const Quaternion& q) { return btTransform(quat(q), vec(p)); }

} // namespace vr::bt
