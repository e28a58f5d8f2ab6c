/*
 * Turns one value into a gain or a loss by the player's state, then matches effect, sound and
 * record to that choice.
 */
#include "game/runner/HealItemEntity.h"

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/RunnerSound.h"

VR_REGISTER_COMPONENT(HealItemEntity);

void HealItemEntity::Describe(vr::TypeBuilder<HealItemEntity>& t) {
    t.field("value", &HealItemEntity::value)
        .field("healFXPref", &HealItemEntity::healFXPref)
        .field("debuffFXPref", &HealItemEntity::debuffFXPref);
}

void HealItemEntity::OnTaken(PlayerEntity* player) {
    // Decided before UpdateHealth, which may change the answer. With value 0.2, an unhealthy
    // player at 0.4 is sent 0.6, a healthy one at 0.9 is sent 0.7.
    const bool gain = !player->healthy();
    player->UpdateHealth(player->healthValue() + (gain ? value : -value));
    if (vr::SceneObject* fx = SpawnOnPlayer(gain ? healFXPref : debuffFXPref, player))
        fx->transform().setPosition(player->transform().position() + vr::Vector3(0, 0.25f, 0));
    RunnerSound::Play(*this, gain ? "sound_heal" : "sound_down", transform().position(), 0.5f);
    CountInRecord(gain);
    Vibrate();
}
