#pragma once
#include <string>

#include "engine/core/Handle.h"

class BattleController;
class RoleEntity;

// A timed or untimed effect carried by a character. The carrier steps it every frame and
// drops it once it has expired; its router presents it meanwhile.
class BattleBuff {
public:
    BattleBuff(vr::Handle<RoleEntity> role, vr::Handle<BattleController> controller)
        : m_Controller(controller), m_Role(role) {}
    virtual ~BattleBuff() = default;
    BattleBuff(const BattleBuff&) = delete;
    BattleBuff& operator=(const BattleBuff&) = delete;

    // Null once the battle or the carrier is gone.
    BattleController* battleController() const;
    RoleEntity* role() const;
    bool started() const { return m_Started; }
    // The buff's class name.
    std::string name() const;

    virtual bool expired() const = 0;
    virtual void SetExpired() {}
    // Once, on the first step.
    virtual void Start() {}
    virtual void Update();
    // Once, when the carrier drops the expired buff.
    virtual void OnExpired() {}

protected:
    // Seconds since the battle started: 0 outside a battle and before its start.
    float battleTime() const;

private:
    vr::Handle<BattleController> m_Controller;
    vr::Handle<RoleEntity> m_Role;
    bool m_Started = false;
};
