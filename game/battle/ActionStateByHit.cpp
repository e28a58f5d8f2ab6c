/*
 * Runs the base entry, stops the character, then fires the hurt trigger; a missing character or
 * model skips its step.
 */
#include "game/battle/ActionStateByHit.h"

#include "game/battle/RoleEntity.h"
#include "game/role/ZRoleAnim.h"

void ActionStateByHit::OnEnter(FSMState* preState) {
    ProgressAction::OnEnter(preState);
    if (RoleEntity* character = role()) character->StopMove();
    if (ZRoleAnim* anim = roleAnim()) anim->SetAnimatorTrigger(ZRoleAnim::Trigger_Hurt);
}
