#include "game/runner/ActionStateWinPrepare.h"

#include "game/role/ZRoleAnim.h"
#include "game/runner/PlayerEntity.h"

// The model shown now, not the one found at creation: the status may have changed since.
void ActionStateWinPrepare::OnEnter(FSMState* preState) {
    ActionState::OnEnter(preState);
    ZRoleAnim* anim = roleAnim();
    if (!anim) return;
    anim->SetAnimatorInteger(ZRoleAnim::State_Name, MActionStateType::winPrepare);
    anim->SetAnimatorTrigger("Throw");
}
