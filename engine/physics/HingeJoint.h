#pragma once
#include "engine/physics/Joint.h"

namespace vr {

// Turns about `axis` only; with limits, between minAngle and maxAngle degrees of the rest pose.
class HingeJoint : public Joint {
    VR_COMPONENT(HingeJoint, Joint)
public:
    bool useLimits() const { return useLimits_; }
    void setLimits(float minDegrees, float maxDegrees);
    void clearLimits() { useLimits_ = false; }
    float minAngle() const { return minAngle_; }
    float maxAngle() const { return maxAngle_; }

    static void Describe(TypeBuilder<HingeJoint>& t);
    int axisColumn() const override { return 2; }
    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;

private:
    bool useLimits_ = false;
    float minAngle_ = -90.f;
    float maxAngle_ = 90.f;
};

} // namespace vr
