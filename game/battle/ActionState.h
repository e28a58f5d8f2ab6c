#pragma once
#include "game/battle/FSMState.h"

class BattleController;
class PlayerActionFSM;
class RoleEntity;
class ZRoleAnim;

// A state of a character's action machine: knows its character, its battle and the battle
// time at which it was entered. Subclasses call the base OnEnter first.
class ActionState : public FSMState {
public:
    explicit ActionState(FSMController& controller);

    // The owning machine when it is an action machine, else null.
    PlayerActionFSM* actionFSM() const { return m_ActionFSM; }
    RoleEntity* role() const;
    BattleController* battleContoller() const;
    float beginTime() const { return m_BeginTime; }
    // Battle seconds since entry.
    float curTime() const;

    // dataCoreFPS / 30 x frameCount, truncated.
    static int GetRealFrameCount(int frameCount, int dataCoreFPS);

    void OnEnter(FSMState* preState) override;
    // Once per step on the current action, after the transitions.
    virtual void LateUpdate(float /*deltaTime*/) {}

protected:
    float battleTime() const;
    // The animation front of the character's model; null without a character or model.
    ZRoleAnim* roleAnim() const;

    float m_BeginTime = 0;

private:
    PlayerActionFSM* m_ActionFSM;
};
