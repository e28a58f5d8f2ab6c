/*
 * Applies a signed value to the player's health, with a cheer or a sound chosen by its sign; zero
 * counts as a loss.
 */
#include "game/runner/HealthySelectDoor.h"

#include "game/role/ZRoleAnim.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/RunnerSound.h"

VR_REGISTER_COMPONENT(HealthySelectDoor);

void HealthySelectDoor::Describe(vr::TypeBuilder<HealthySelectDoor>& t) {
    t.field("minusValue", &HealthySelectDoor::minusValue);
}

void HealthySelectDoor::OnPlayer(PlayerEntity* player) {
    if (minusValue > 0) {
        // Tested before the update below, so a player whom this gain makes healthy does not cheer.
        if (player->healthy())
            if (ZRoleAnim* a = player->anim()) a->SetAnimatorTrigger("Happy");
    } else {
        RunnerSound::Play(*this, "sound_down", transform().position(), 0.5f);
    }
    player->UpdateHealth(player->healthValue() + minusValue);
}
