/*
 * Holds the player in the hammer grab: entry starts the animation and leans a healthy player, and
 * Update keeps the model from turning.
 */
#include "game/runner/ActionStateGrab.h"

#include "game/role/ZRoleAnim.h"
#include "game/role/ZRoleCtrl.h"
#include "game/runner/PlayerEntity.h"

void ActionStateGrab::OnEnter(FSMState* preState) {
    ActionState::OnEnter(preState);
    PlayerEntity* player = PlayerEntity::Of(role());
    if (!player) return;
    if (ZRoleAnim* anim = player->anim()) anim->SetAnimatorTrigger("Grab");
    if (player->healthy()) player->transform().setLocalEulerAngles({healthyLean, 0, 0});
}

void ActionStateGrab::Update(float /*deltaTime*/) {
    PlayerEntity* player = PlayerEntity::Of(role());
    // Written again on every update, so a turn the model picks up meanwhile doesn't last.
    if (ZRoleCtrl* model = player ? player->rc() : nullptr)
        model->transform().setLocalRotation(vr::Quaternion(1, 0, 0, 0));
}
