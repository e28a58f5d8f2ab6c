/*
 * Closes the run on the player's death: the common death entry comes first, then the run is
 * recorded, the HUD told and the stop scheduled.
 */
#include "game/runner/ActionStatePlayerDie.h"

#include "game/runner/IMBattleController.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"

void ActionStatePlayerDie::OnEnter(FSMState* preState) {
    ActionStateDie::OnEnter(preState);
    PlayerEntity* player = PlayerEntity::Of(role());
    if (!player) return;
    MBattleController* controller = player->mBattleController();
    if (controller) controller->RecordEnd("death", false);
    // A missing controller or listener skips the HUD call but not the delayed stop below.
    if (IMBattleController* listener = controller ? controller->IGameBattleController() : nullptr)
        listener->HidePlayerInfo(player);
    // By name on the player itself: the call dies with it.
    player->invoke("StopMove", stopMoveDelay);
}
