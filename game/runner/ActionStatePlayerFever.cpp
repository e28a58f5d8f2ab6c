/*
 * Runs the player in fever by extending the plain run and putting the fever animation over its
 * own.
 */
#include "game/runner/ActionStatePlayerFever.h"

#include "game/battle/RoleEntity.h"
#include "game/role/ZRoleAnim.h"

void ActionStatePlayerFever::Update(float deltaTime) {
    ActionStateRun::Update(deltaTime);
    if (RoleEntity* character = role()) character->Move(character->ctrlMoveVec(), character->speed());
    // Has to come after the base Update, which can set the animator back to run.
    if (ZRoleAnim* anim = roleAnim()) anim->SetAnimatorInteger(ZRoleAnim::State_Name, MActionStateType::fever);
}

void ActionStatePlayerFever::OnExit(FSMState* nextState) {
    ActionStateRun::OnExit(nextState);
    if (ZRoleAnim* anim = roleAnim()) anim->SetAnimatorInteger(ZRoleAnim::State_Name, MActionStateType::idle);
}
