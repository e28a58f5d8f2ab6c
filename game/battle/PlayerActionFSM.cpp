/*
 * Runs a character's action states and adds transitions that apply whatever the current state is.
 * Each update lets the base machine step first, then asks the any state for a sign match and,
 * failing that, for a condition match. The action just left stays readable until the late update
 * ends.
 */
#include "game/battle/PlayerActionFSM.h"

#include "game/battle/ActionState.h"
#include "game/battle/AnyState.h"
#include "game/battle/BattleController.h"
#include "game/battle/FSMTransition.h"
#include "game/battle/ProgressAction.h"
#include "game/battle/RoleEntity.h"

PlayerActionFSM::PlayerActionFSM(vr::Handle<BattleController> battleController, vr::Handle<RoleEntity> role)
    : m_BattleController(battleController), m_Role(role) {
    m_AnyState = CreateState<AnyState>();
}

RoleEntity* PlayerActionFSM::role() const { return m_Role.get(); }

BattleController* PlayerActionFSM::battleContoller() const { return m_BattleController.get(); }

float PlayerActionFSM::battleTime() const {
    const BattleController* controller = battleContoller();
    return controller ? controller->time() : 0.f;
}

void PlayerActionFSM::Delete() {
    FSMController::Delete();
    // Both pointers only refer to states and do not own them, so they are dropped along with the
    // base machine's states.
    m_AnyState = nullptr;
    m_PreAction = nullptr;
}

void PlayerActionFSM::_Update(float deltaTime) {
    FSMController::_Update(deltaTime);
    // Checked after the base update, since a state's own step may have changed or deleted the
    // machine.
    if (!m_AnyState || !curState()) return;
    // Signs first; the any state leaves a matched sign pending.
    FSMTransition* transition = m_AnyState->CheckSign(sign());
    if (!transition) transition = m_AnyState->CheckTransition();
    // A transition into the current state is ignored, so a sign still pending does not restart it.
    if (transition && transition->toState() != curState()) SetCurState(transition->toState());
}

void PlayerActionFSM::_LateUpdate(float deltaTime) {
    if (auto* action = dynamic_cast<ActionState*>(curState()))
        RunHook("LateUpdate", action, [&] { action->LateUpdate(deltaTime); });
    m_PreAction = nullptr;
}

void PlayerActionFSM::OnStateChange(FSMState* preState, FSMState* curAction) {
    m_PreAction = dynamic_cast<ActionState*>(preState);
    // Entering a timed action uses up the sign; other states leave it pending.
    if (dynamic_cast<ProgressAction*>(curAction)) ResetSign();
}
