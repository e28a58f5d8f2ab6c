#pragma once
#include <typeinfo>

#include "engine/core/Handle.h"
#include "game/battle/FSMController.h"
#include "game/battle/FSMState.h"

class ActionState;
class AnyState;
class BattleController;
class RoleEntity;

// The action machine of one character. Its any state (always the first state) holds the
// transitions tested in every state, after the current state's own ones.
class PlayerActionFSM : public FSMController {
public:
    // A machine without any state, role or battle.
    PlayerActionFSM() = default;
    PlayerActionFSM(vr::Handle<BattleController> battleController, vr::Handle<RoleEntity> role);

    // The first state whose class is exactly T (never a subclass); else null.
    template <class T>
    T* GetAction() const {
        for (const auto& state : allStates()) {
            const auto& held = *state; // named first: typeid of an expression with effects warns under clang
            if (typeid(held) == typeid(T)) return static_cast<T*>(state.get());
        }
        return nullptr;
    }

    AnyState* anyState() const { return m_AnyState; }
    RoleEntity* role() const;
    BattleController* battleContoller() const;
    // The action left in the current step, else null.
    ActionState* preAction() const { return m_PreAction; }
    // Seconds since the battle started: 0 outside a battle and before its start.
    float battleTime() const;

    void Delete() override;

protected:
    void _Update(float deltaTime) override;
    void _LateUpdate(float deltaTime) override;
    void OnStateChange(FSMState* preState, FSMState* curAction) override;

private:
    vr::Handle<BattleController> m_BattleController;
    vr::Handle<RoleEntity> m_Role;
    AnyState* m_AnyState = nullptr;
    ActionState* m_PreAction = nullptr;
};
