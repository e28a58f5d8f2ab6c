#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/ViewEntity.h"
#include "game/runner/TrackSleeper.h"

class MBattleController;
class PlayerEntity;
namespace vr {
class Collider;
class SceneObject;
class Template;
} // namespace vr

// Something the player picks up off the track: taken once, only when met ahead of the
// player (from beside or behind it stays for later). Its model is drawn and moves, and its
// collider is in the world, only near the player.
class PickupEntity : public ViewEntity, public TrackSleeper {
    VR_ABSTRACT_COMPONENT(PickupEntity, ViewEntity)
public:
    static constexpr int State_Normal = 0;
    static constexpr int State_Getted = 1;
    static constexpr int State_Destroy = 2;
    static constexpr float frontDistance = 0.1f;
    // Along the track, ahead of the player and past it.
    static constexpr float showDistance = 30.f;

    void onTriggerEnter(vr::Collider& other) override;
    void OnPlayerNear(bool near) override;
    int state() const { return m_State; }
    void OnUse() { m_State = State_Destroy; }
    MBattleController* mBattleController() const;

protected:
    void start() override;
    // The kind's effect on the player who took it.
    virtual void OnTaken(PlayerEntity* player) = 0;
    // An effect under the player that removes itself; placed by the caller. Null without one.
    static vr::SceneObject* SpawnOnPlayer(const std::shared_ptr<vr::Template>& fx, PlayerEntity* player);
    static void Vibrate();
    // The run record counts good and bad pickups taken.
    void CountInRecord(bool good);

private:
    int m_State = State_Normal;
    vr::Handle<vr::SceneObject> m_Model;
    mutable vr::Handle<MBattleController> m_BattleContorller;
};
