/*
 * Plays the final hammer blow and makes sure the run gets its result. The model's clip normally
 * reports the blow through AnimActionEvent::OnHit; OnExit covers a clip that sent nothing. Both
 * ways go to the controller's win widget and then schedule CheckWinStep.
 */
#include "game/runner/ActionStatePlayerWinHit.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/role/ZRoleAnim.h"
#include "game/role/ZRoleCtrl.h"
#include "game/runner/AnimActionEvent.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/WinTriggerWidget.h"
#include "game/util/StringFormat.h"

void ActionStatePlayerWinHit::OnEnter(FSMState* preState) {
    ActionStateAttack::OnEnter(preState);
    PlayerEntity* player = PlayerEntity::Of(role());
    if (!player) return;
    if (ZRoleAnim* anim = player->anim()) anim->SetAnimatorTrigger("Hit");
    if (ZRoleCtrl* model = player->rc()) model->transform().setLocalRotation(vr::Quaternion(1, 0, 0, 0));
    vr::Log::warning(StringFormat::Format("Player attack:{0}", vr::Time::time()));
    player->PlaySound("sound_attack", 0.5f);
}

void ActionStatePlayerWinHit::OnExecute() {
    if (PlayerEntity* player = PlayerEntity::Of(role())) player->PlaySound("sound_hit_ground", 0.9f);
}

void ActionStatePlayerWinHit::OnExit(FSMState* nextState) {
    ActionStateAttack::OnExit(nextState);
    if (ZRoleAnim* anim = roleAnim()) anim->Idle();
    // The blow lands and ends the run even when the model's clip never sent its hit event (a
    // later check after a won one does nothing).
    PlayerEntity* player = PlayerEntity::Of(role());
    MBattleController* controller = player ? player->mBattleController() : nullptr;
    if (!controller) return;
    // Testing hit() keeps a blow the clip has already reported from reaching the widget a second
    // time.
    if (WinTriggerWidget* widget = controller->winTriggerWidget(); widget && !widget->hit()) widget->OnHit(player);
    // Counted from the exit: leaving at totalTime, 1.6 s, puts this check 3.1 s after entry.
    controller->invoke("CheckWinStep", AnimActionEvent::checkWinStepDelay);
}
