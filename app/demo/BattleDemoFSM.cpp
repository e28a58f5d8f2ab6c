/*
 * Adds one step to the base machine's state change: the new state's id is counted by the demo
 * controller, unless either is gone.
 */
#include "app/demo/BattleDemoFSM.h"

#include "app/demo/BattleDemoController.h"
#include "game/battle/RoleEntity.h"

BattleDemoFSM::BattleDemoFSM(BattleDemoController* controller, RoleEntity* role)
    : PlayerActionFSM(controller, role), m_Demo(controller) {}

void BattleDemoFSM::OnStateChange(FSMState* preState, FSMState* curAction) {
    PlayerActionFSM::OnStateChange(preState, curAction);
    if (BattleDemoController* demo = m_Demo.get(); demo && curAction) demo->CountEnter(curAction->stateId());
}
