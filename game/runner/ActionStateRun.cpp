/*
 * Moves a running character and keeps its animator in "Run". Entry marks the character as moved
 * and asks for the run state; Update moves it, then repeats the request while the animator is
 * elsewhere.
 */
#include "game/runner/ActionStateRun.h"

#include "engine/animation/Animator.h"
#include "game/battle/RoleEntity.h"
#include "game/role/ZRoleAnim.h"

void ActionStateRun::OnEnter(FSMState* preState) {
    ActionState::OnEnter(preState);
    if (RoleEntity* character = role()) character->hasMoved = true;
    if (ZRoleAnim* anim = roleAnim()) anim->SetAnimatorInteger(ZRoleAnim::State_Name, MActionStateType::run);
}

void ActionStateRun::Update(float /*deltaTime*/) {
    RoleEntity* character = role();
    if (!character) return;
    character->Move(character->ctrlMoveVec(), character->speed());
    ZRoleAnim* anim = roleAnim();
    vr::Animator* animator = anim ? anim->animator() : nullptr;
    // Asking again covers an animator that another clip has taken out of "Run".
    if (animator && !animator->isCurrentState(0, "Run"))
        anim->SetAnimatorInteger(ZRoleAnim::State_Name, MActionStateType::run);
}
