/*
 * Puts a price on each track object by its kind and the player's state, and tells which objects
 * are used up. The kind picks the class an entity is cast to, so kind and entity must agree as
 * BotTrackView sets them. Effects that depend on fever are judged for the moment of meeting, not
 * for now.
 */
#include "game/runner/BotWorth.h"

#include "engine/core/SceneObject.h"
#include "game/runner/BlockEntity.h"
#include "game/runner/EnemyEntity.h"
#include "game/runner/FeverItemEntity.h"
#include "game/runner/HealItemEntity.h"
#include "game/runner/HealthyDoor.h"
#include "game/runner/HealthySelectDoor.h"
#include "game/runner/ItemEntity.h"
#include "game/runner/JumpTriggerEntity.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/SpringPlateEntity.h"
#include "game/runner/WallEntity.h"

namespace {
// A fever item's worth: a fever sweeps what would hurt aside for a while.
constexpr float feverStart = 0.15f;
// A trip drains a tenth of the fever meter.
constexpr float tripCost = -0.03f;
// An enemy no heavier than the player stops it for a swing but does no harm.
constexpr float swing = -0.01f;
} // namespace

// Progress times full length is the fever time left, and it must outlast the meeting by 0.2 s. At
// progress 0.5 of 6 s, 3 s are left: a meeting in 2.5 s counts, one in 2.9 s does not.
bool BotWorth::FeverAt(const PlayerEntity& player, float seconds) {
    return player.fever() && player.feverProgress() * player.feverTime() > seconds + 0.2f;
}

bool BotWorth::Spent(const BotTrackObject& o) {
    ViewEntity* e = o.entity.get();
    // An entity that is gone or inactive is spent whatever its kind, which also spares the casts
    // below a null pointer.
    if (!e || !e->gameObject()->activeInHierarchy()) return true;
    using Kind = BotTrackObject::Kind;
    switch (o.kind) {
    case Kind::Pickup:
        return static_cast<PickupEntity*>(e)->state() != PickupEntity::State_Normal;
    case Kind::Door:
        return static_cast<SelectDoor*>(e)->spent();
    case Kind::Wall:
        return static_cast<WallEntity*>(e)->triggered();
    case Kind::Jump:
        // Two classes share the Jump kind, so the pad's class is tested before the cast.
        if (auto* pad = dynamic_cast<JumpTriggerEntity*>(e)) return pad->triggered();
        return static_cast<SpringPlateEntity*>(e)->triggered();
    case Kind::Enemy:
        return static_cast<EnemyEntity*>(e)->dead();
    case Kind::Block:
        return static_cast<BlockEntity*>(e)->destroyed();
    case Kind::Pit:
    case Kind::Trip:
        return false;
    }
    return false;
}

float BotWorth::Of(const BotTrackObject& o, const PlayerEntity& player, float seconds) {
    ViewEntity* e = o.entity.get();
    if (!e) return 0;
    using Kind = BotTrackObject::Kind;
    switch (o.kind) {
    case Kind::Pickup:
        // Gains weigh a tenth more than losses: +0.1 counts 0.11, while -0.1 counts -0.1, or 0
        // when fever will still be on.
        if (auto* item = dynamic_cast<ItemEntity*>(e))
            return item->value < 0 && FeverAt(player, seconds) ? 0.f : item->value * (item->value > 0 ? 1.1f : 1.f);
        // A heal item's value changes sign with the player's state: it counts against a healthy
        // player and for a sick one.
        if (auto* heal = dynamic_cast<HealItemEntity*>(e)) return player.healthy() ? -heal->value : heal->value;
        return dynamic_cast<FeverItemEntity*>(e) ? feverStart : 0.f;
    case Kind::Door:
        if (auto* plus = dynamic_cast<HealthyDoor*>(e)) return plus->addValue;
        if (auto* choice = dynamic_cast<HealthySelectDoor*>(e)) return choice->minusValue;
        return 0;
    case Kind::Wall:
        // A wall costs a healthy player nothing but counts as death for a sick one.
        return player.healthy() ? 0.f : death;
    case Kind::Pit:
        return death;
    case Kind::Trip:
        return tripCost;
    case Kind::Enemy: {
        if (FeverAt(player, seconds) || player.inviciable()) return kill;
        const auto* enemy = static_cast<EnemyEntity*>(e);
        // Equal weight is enough for the mere swing.
        return static_cast<float>(player.weight()) >= enemy->weight() ? swing : hurt;
    }
    case Kind::Block:
        return FeverAt(player, seconds) || player.inviciable() ? kill : hurt;
    case Kind::Jump:
        return 0;
    }
    return 0;
}
