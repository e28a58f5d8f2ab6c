#pragma once
#include "engine/core/Handle.h"
#include "game/battle/BattleCamera.h"

class MBattleController;
class PlayerEntity;
class ZTransformAnim;

// The level camera: trails the player along the track after the track has moved it, turns
// with the player's heading (never its pitch or roll), follows jumps softly, and moves to its
// finish view once the player reaches the finish. Before the start it waits at the run's trail.
class WMBCamera : public BattleCamera {
    VR_COMPONENT(WMBCamera, BattleCamera)
public:
    static constexpr float jumpFollowTime = 2;
    static constexpr float jumpLerp = 0.05f;
    static constexpr float finishLerp = 0.15f;
    static void Describe(vr::TypeBuilder<WMBCamera>& t);

    void ShowPos3();
    MBattleController* mBattleController() const;
    ZTransformAnim* transformAnim();
    bool showingFinish() const { return m_IsShowPos3; }

    vr::Handle<vr::Transform> camPos2Near, camPos2Far, camPos3;

protected:
    void start() override;
    void update() override {}
    void lateUpdate() override;

private:
    void WaitAtTrail(const PlayerEntity& player, const vr::Quaternion& heading);

    mutable vr::Handle<MBattleController> m_BattleContorller;
    vr::Handle<ZTransformAnim> m_TranslateAnim;
    bool m_IsShowPos3 = false;
    bool m_Placed = false;
};
