/*
 * Carries out a pickup: the player takes the item, then effect, sound and record follow.
 */
#include "game/runner/ItemEntity.h"

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/RunnerSound.h"

VR_REGISTER_COMPONENT(ItemEntity);

void ItemEntity::Describe(vr::TypeBuilder<ItemEntity>& t) {
    t.field("value", &ItemEntity::value).field("pickItemFXPref", &ItemEntity::pickItemFXPref);
}

void ItemEntity::OnTaken(PlayerEntity* player) {
    const bool good = value >= 0;
    // Zero counts as good. During fever a value of -0.2 skips the whole block, while 0.2 goes
    // through it.
    if (good || !player->fever()) {
        player->OnGetItem(this);
        if (vr::SceneObject* fx = SpawnOnPlayer(pickItemFXPref, player)) fx->transform().setLocalPosition({0, 0.5f, 0.5f});
        RunnerSound::Play(*this, good ? "sound_pick_item" : "sound_down", transform().position(), 0.5f);
        CountInRecord(good);
    }
    // Runs for a bad item passed over in fever as well.
    Vibrate();
}
