#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/battle/ViewEntity.h"

class ColliderTrigger;
class PlayerEntity;
namespace vr {
class Collider;
}

// The stairs up to the finish steps: the stair trigger lifts the player to the top, the fly
// trigger past the last step lets it down again. A player that has reached the finish no
// longer falls on its own, so the stairway lowers it.
class StairWay : public ViewEntity {
    VR_COMPONENT(StairWay, ViewEntity)
public:
    static constexpr int State_Normal = 0;
    static constexpr int State_LiftUp = 1;
    static constexpr int State_FallDown = 2;

    static void Describe(vr::TypeBuilder<StairWay>& t);
    int state() const { return m_State; }
    void OnStair(vr::Collider& other);
    void OnFly(vr::Collider& other);

    vr::Handle<vr::Transform> topPos;
    vr::Handle<ColliderTrigger> stairTrigger, flyTrigger;
    float liftUpSpeed = 3;
    float fallDownSpeed = 3;

protected:
    void start() override;
    void update() override;

private:
    void LiftUp(PlayerEntity* player);
    void FallDown(PlayerEntity* player);
    void Release();

    vr::Handle<PlayerEntity> m_Player;
    int m_State = State_Normal;
    bool m_Usable = false;
};
