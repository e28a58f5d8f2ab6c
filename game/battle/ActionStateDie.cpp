#include "game/battle/ActionStateDie.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/RoleEntity.h"
#include "game/role/ZRoleAnim.h"
#include "game/util/StringFormat.h"

void ActionStateDie::OnEnter(FSMState* preState) {
    ActionState::OnEnter(preState);
    if (ZRoleAnim* anim = roleAnim()) anim->SetAnimatorInteger(ZRoleAnim::State_Name, ActionStateType::die);
    if (RoleEntity* character = role()) character->ShowDieGo();
    // A death is routine, not a fault: a warning, so the run's error count stays honest.
    vr::Log::warning(StringFormat::Format("进入死亡状态  :{0}", vr::Time::time()));
}
