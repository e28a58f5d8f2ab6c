#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A camera rig that follows the player and, while the map is dragged, the drag; each move eases
// along its curve over its duration.
class BattleCameraParent : public vr::Component {
    VR_COMPONENT(BattleCameraParent, vr::Component)
public:
    BattleCameraParent() = default;
    BattleCameraParent(const BattleCameraParent& other);
    static void Describe(vr::TypeBuilder<BattleCameraParent>& t);

    vr::AnimationCurve m_TouchStartEndSmoothCurve;
    vr::AnimationCurve m_TouchMoveCurve;
    float m_StartEndSmoothTime = 0.2f;
    float m_MoveSmoothTime = 0.1f;

    void UIMapMoveStart(vr::Vector2 position);
    void UIMapMove(vr::Vector2 position);
    void UIMapMoveEnd();
    void SetRolePosition(vr::Vector3 position);
    // A target closer than about 0.03 to the current one does not restart the move.
    void SetTargetPos(vr::Vector3 targetPos);
    void LerpToTargetPos();
    void LogSmoothCurveValues() const;

    bool onMapMove() const { return m_OnMapMove; }
    vr::Vector3 targetPos() const { return m_TargetPos; }

protected:
    void update() override { LerpToTargetPos(); }

private:
    void Use(float duration, const vr::AnimationCurve* curve);

    bool m_OnMapMove = false;
    bool m_BeginMapMoveEnd = false;
    vr::Vector3 m_RolePostion{0.f};
    vr::Vector3 m_TargetStartPos{0.f};
    vr::Vector3 m_TargetPos{0.f};
    float m_CurSmoothTime = 0;
    // The curve in use; null (or an empty curve) jumps straight to the target.
    const vr::AnimationCurve* m_CurCurve = nullptr;
    float m_CurrentTimeDuration = 0.2f;
};
