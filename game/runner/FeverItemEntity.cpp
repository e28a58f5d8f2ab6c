/*
 * Taking the item adds 1 to the player's fever and counts it in the record.
 */
#include "game/runner/FeverItemEntity.h"

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "game/runner/PlayerEntity.h"

VR_REGISTER_COMPONENT(FeverItemEntity);

void FeverItemEntity::Describe(vr::TypeBuilder<FeverItemEntity>& t) {
    t.field("getItemFXPref", &FeverItemEntity::getItemFXPref);
}

void FeverItemEntity::OnTaken(PlayerEntity* player) {
    player->AddFever(1);
    // The effect is spawned through the player but moved to where the item was; a null result is
    // skipped.
    if (vr::SceneObject* fx = SpawnOnPlayer(getItemFXPref, player)) fx->transform().setPosition(transform().position());
    CountInRecord(true);
}
