#pragma once
#include "game/battle/PlayerActionFSM.h"

class BattleDemoController;

// An action machine that tells the demo each state it enters.
class BattleDemoFSM : public PlayerActionFSM {
public:
    BattleDemoFSM(BattleDemoController* controller, RoleEntity* role);

protected:
    void OnStateChange(FSMState* preState, FSMState* curAction) override;

private:
    vr::Handle<BattleDemoController> m_Demo;
};
