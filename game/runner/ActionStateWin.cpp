/*
 * Halts the winning player, switches its model to the win animation and has the HUD drop its info.
 */
#include "game/runner/ActionStateWin.h"

#include "engine/core/Log.h"
#include "game/role/ZRoleAnim.h"
#include "game/runner/IMBattleController.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"

void ActionStateWin::OnEnter(FSMState* preState) {
    ActionState::OnEnter(preState);
    PlayerEntity* player = PlayerEntity::Of(role());
    if (!player) return;
    // The stop is immediate here, whereas ActionStatePlayerDie delays it by half a second.
    player->StopMove();
    if (ZRoleAnim* anim = player->anim()) anim->SetAnimatorInteger(ZRoleAnim::State_Name, MActionStateType::win);
    MBattleController* controller = player->mBattleController();
    // Without a controller or listener the win still stands; the HUD step is skipped.
    if (IMBattleController* listener = controller ? controller->IGameBattleController() : nullptr)
        listener->HidePlayerInfo(player);
    vr::Log::warning("Player Win");
}
