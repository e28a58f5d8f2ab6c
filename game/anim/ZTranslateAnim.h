#pragma once
#include <deque>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "game/anim/Force.h"
#include "game/anim/Velocity.h"

// Moves its object every physics step by the forces given to it (pushes that fade by a fixed
// amount per step, or steady ones) and can carry it to a point in a given time. Writes the
// position directly, or sets the velocity of its body in body mode. While any of these lives
// the physics step is 1/60 s.
class ZTranslateAnim : public vr::Component {
    VR_COMPONENT(ZTranslateAnim, vr::Component)
public:
    static constexpr float UseFixedDeltaTime = 0.016666668f;

    static void Describe(vr::TypeBuilder<ZTranslateAnim>& t);

    bool isRigidBody() const { return m_IsRigidbody; }
    void setIsRigidBody(bool value);
    vr::Rigidbody* rigidBody() const { return m_RigidBody.get(); }

    void AddMomentaryForce(const Force& force);
    void AddContinuesForce(const Force& force);
    Velocity Force2Velocity(const Force& force) const;
    static void AddVelValueForOneFrame(std::vector<Velocity>& list, float f);
    void ClearMomentaryVelocity() { m_VelocityList.clear(); }
    void ClearContinuesVelocity() { m_ContinuesVelocityList.clear(); }
    void ClearVelocity();
    std::vector<Velocity>& velocityList() { return m_VelocityList; }
    std::vector<Velocity>& continuesVelocityList() { return m_ContinuesVelocityList; }

    void MoveTo(const vr::Vector3& targetPos, float time);
    float GetDistance(const vr::Vector3& targetPos) const;
    void Stop();

    bool moveToTarget = false;
    float m = 1;
    float arrivedCheckDistance = 0.1f;
    float step = 0.001f;
    vr::AnimationCurve curve = vr::AnimationCurve::linear(0, 0, 1, 1);
    float originalFixedDeltaTime = 0.02f;
    float curAnimRealUseTime = 0;
    float curAnimBeginTime = 0;

protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    bool StepMoveTo();
    vr::Vector3 MoveToStep();
    float Mass() const;
    void TakeMomentaryContributions();
    void ApplyForces();
    void SetPosition(const vr::Vector3& p);
    static float RealTime();
    // Every live component that set the physics step, this one aside.
    std::vector<ZTranslateAnim*> OtherStepHolders() const;
    static std::vector<vr::Handle<ZTranslateAnim>>& StepHolders();

    float m_AnimTime = 0;
    vr::Vector3 m_TargetPos{0.f};
    float m_AverageSpeed = 0;
    vr::Vector3 m_AnimDir{0.f};
    vr::Handle<vr::Rigidbody> m_RigidBody;
    bool m_IsRigidbody = false;
    std::vector<Velocity> m_VelocityList;
    std::vector<Velocity> m_ContinuesVelocityList;
    std::deque<vr::Vector3> m_MomentaryMoveVec;
    bool m_HoldsStep = false;
    mutable bool m_BadMassLogged = false;
};
