/*
 * Builds a Bullet cone-twist constraint from limits stored in degrees. The limits are kept as
 * given and are cleaned up and converted to radians when makeConstraint runs, so setLimits by
 * itself does not touch a constraint that already exists.
 */
#include "engine/physics/ConeTwistJoint.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace vr {

VR_REGISTER_COMPONENT(ConeTwistJoint);

namespace {
// The sign is dropped and the size capped at a half turn: -45 gives about 0.785 radians, and 270
// gives pi.
float span(float degrees) { return std::clamp(std::abs(degrees), 0.f, 180.f) * math::kDeg2Rad; }
} // namespace

void ConeTwistJoint::Describe(TypeBuilder<ConeTwistJoint>& t) {
    t.field("swing1Limit", &ConeTwistJoint::swing1Limit_)
        .field("swing2Limit", &ConeTwistJoint::swing2Limit_)
        .field("twistLimit", &ConeTwistJoint::twistLimit_);
}

void ConeTwistJoint::setLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
    swing1Limit_ = swing1Degrees;
    swing2Limit_ = swing2Degrees;
    twistLimit_ = twistDegrees;
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::makeConstraint(btRigidBody& a, btRigidBody& b,
                                                                  const btTransform& frameA,
                                                                  const btTransform& frameB) const {
    // Bullet's one-body form anchors at the world origin: always pass the other body.
    auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    // Bullet takes the two swing spans first and the twist last.
    cone->setLimit(span(swing1Limit_), span(swing2Limit_), span(twistLimit_));
    return cone;
}

} // namespace vr
