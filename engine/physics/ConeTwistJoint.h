#pragma once
#include "engine/physics/Joint.h"

namespace vr {

// A ball joint for limbs: twists about `axis` within twistLimit and swings the axis within an
// elliptic cone (swing1Limit, swing2Limit), all in degrees.
class ConeTwistJoint : public Joint {
    VR_COMPONENT(ConeTwistJoint, Joint)
public:
    float swing1Limit() const { return swing1Limit_; }
    float swing2Limit() const { return swing2Limit_; }
    float twistLimit() const { return twistLimit_; }
    void setLimits(float swing1Degrees, float swing2Degrees, float twistDegrees);

    static void Describe(TypeBuilder<ConeTwistJoint>& t);
    int axisColumn() const override { return 0; }
    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;

private:
    float swing1Limit_ = 45.f;
    float swing2Limit_ = 45.f;
    float twistLimit_ = 20.f;
};

} // namespace vr
