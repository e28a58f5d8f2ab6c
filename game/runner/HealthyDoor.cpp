/*
 * Raises the health of a player who passes by addValue, then triggers the cheer and the heal
 * sound. A player without an animation component still gets the health and the sound.
 */
#include "game/runner/HealthyDoor.h"

#include "game/role/ZRoleAnim.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/RunnerSound.h"

VR_REGISTER_COMPONENT(HealthyDoor);

void HealthyDoor::Describe(vr::TypeBuilder<HealthyDoor>& t) { t.field("addValue", &HealthyDoor::addValue); }

void HealthyDoor::OnPlayer(PlayerEntity* player) {
    player->UpdateHealth(player->healthValue() + addValue);
    if (ZRoleAnim* a = player->anim()) a->SetAnimatorTrigger("Happy");
    RunnerSound::Play(*this, "sound_heal", transform().position(), 0.5f);
}
