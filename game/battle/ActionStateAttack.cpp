/*
 * Runs the base entry, then starts the light attack animation, skipped without a model.
 */
#include "game/battle/ActionStateAttack.h"

#include "game/role/ZRoleAnim.h"

void ActionStateAttack::OnEnter(FSMState* preState) {
    ProgressAction::OnEnter(preState);
    if (ZRoleAnim* anim = roleAnim()) anim->PlayAnim(ActionType::LightAttack);
}
