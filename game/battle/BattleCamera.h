#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vr {
class Animator;
class Camera;
} // namespace vr

// The battle's camera rig: eases towards a target position and can shake. Games derive
// their own follow rules.
class BattleCamera : public vr::Component {
    VR_COMPONENT(BattleCamera, vr::Component)
public:
    static constexpr const char* CameraState = "CameraState";
    static constexpr int State_Normal = 0;
    static constexpr int State_Shake = 1;

    static void Describe(vr::TypeBuilder<BattleCamera>& t);

    // The first camera among the rig's children, looked up on first use.
    vr::Camera* Camera();
    vr::Animator* animator();
    bool inMoving = false;

    // A target closer than about 0.03 to the current one does not restart the move.
    virtual void SetTargetPos(vr::Vector3 targetPos);
    virtual void Reset();
    void LerpToTargetPos();
    // Shakes for `time` seconds, then Reset.
    void Shake(float time);

protected:
    void awake() override;
    void update() override;

    vr::Vector3 m_TargetPos{0.f};
    vr::Vector3 m_LerpBeginPos{0.f};
    float m_CurrentTimeDuration = 0.2f;
    // Share of the remaining distance closed each frame.
    float m_LerpSpeed = 0.05f;

private:
    vr::Handle<vr::Camera> m_Cam;
    vr::Handle<vr::Animator> m_Animator;
};
