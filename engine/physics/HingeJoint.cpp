/*
 * Builds a Bullet hinge from the frames the physics world hands over and, when limits are on,
 * gives it the allowed angles in radians.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace vr {

VR_REGISTER_COMPONENT(HingeJoint);

void HingeJoint::Describe(TypeBuilder<HingeJoint>& t) {
    t.field("useLimits", &HingeJoint::useLimits_)
        .field("minAngle", &HingeJoint::minAngle_)
        .field("maxAngle", &HingeJoint::maxAngle_);
}

// Accepts the angles in either order: (30, -10) is stored as -10 and 30. makeConstraint reads them
// when a constraint is next built.
void HingeJoint::setLimits(float minDegrees, float maxDegrees) {
    useLimits_ = true;
    minAngle_ = std::min(minDegrees, maxDegrees);
    maxAngle_ = std::max(minDegrees, maxDegrees);
}

std::unique_ptr<btTypedConstraint> HingeJoint::makeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const {
    auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
    if (useLimits_) {
        // Ordered again, since Describe exposes the fields themselves and their values need not
        // come from setLimits.
        const float lo = std::clamp(std::min(minAngle_, maxAngle_), -180.f, 180.f) * math::kDeg2Rad;
        const float hi = std::clamp(std::max(minAngle_, maxAngle_), -180.f, 180.f) * math::kDeg2Rad;
        hinge->setLimit(lo, hi);
    }
    return hinge;
}

} // namespace vr
