#pragma once
#include "engine/core/Handle.h"
#include "game/battle/BattleBuff.h"
#include "game/battle/MultiStateProcessor.h"

// Presents buffs on one character, passing it along (null once it is gone).
class BuffProcessor : public MultiStateProcessor<BattleBuff> {
public:
    explicit BuffProcessor(vr::Handle<RoleEntity> role) : m_Role(role) {}

    RoleEntity* role() const;

    void OnEnter(BattleBuff& buff) final { _OnEnter(role(), buff); }
    void BuffProcess(BattleBuff& buff) final { _BuffProcess(role(), buff); }
    void OnExit(BattleBuff& buff) final { _OnExit(role(), buff); }

protected:
    virtual void _OnEnter(RoleEntity* /*role*/, BattleBuff& /*buff*/) {}
    virtual void _BuffProcess(RoleEntity* role, BattleBuff& buff) = 0;
    virtual void _OnExit(RoleEntity* /*role*/, BattleBuff& /*buff*/) {}

private:
    vr::Handle<RoleEntity> m_Role;
};
