/*
 * Finds a state's surroundings through the machine that owns it: the machine leads to the
 * character, the character to its model, the model to its animation front, with null passed on at
 * each step. Time is battle time, so curTime() is right only after OnEnter has stored m_BeginTime.
 */
#include "game/battle/ActionState.h"

#include "game/battle/PlayerActionFSM.h"
#include "game/battle/RoleEntity.h"
#include "game/role/ZRoleAnim.h"
#include "game/role/ZRoleCtrl.h"

ActionState::ActionState(FSMController& controller) : FSMState(controller) {
    // Null for any other kind of controller; the accessors then give null or 0.
    m_ActionFSM = dynamic_cast<PlayerActionFSM*>(&controller);
}

RoleEntity* ActionState::role() const { return m_ActionFSM ? m_ActionFSM->role() : nullptr; }

BattleController* ActionState::battleContoller() const {
    return m_ActionFSM ? m_ActionFSM->battleContoller() : nullptr;
}

ZRoleAnim* ActionState::roleAnim() const {
    const RoleEntity* character = role();
    const ZRoleCtrl* model = character ? character->rc() : nullptr;
    return model ? model->zRoleAnim() : nullptr;
}

float ActionState::battleTime() const { return m_ActionFSM ? m_ActionFSM->battleTime() : 0.f; }

float ActionState::curTime() const { return battleTime() - m_BeginTime; }

int ActionState::GetRealFrameCount(int frameCount, int dataCoreFPS) {
    // 30.0 keeps the fraction: 45 fps and 3 frames give 4.5, so 4, where integer division would
    // give 3.
    return static_cast<int>(dataCoreFPS / 30.0 * frameCount);
}

void ActionState::OnEnter(FSMState* /*preState*/) { m_BeginTime = battleTime(); }
