/*
 * Chooses a sideways move and attack taps for a player from a list of level objects. Scan fills
 * that list and has to run before Steer has anything to weigh. Steer tries columns across the
 * lane, Score adds up what lies ahead of each one, and Worth prices an object by the player's
 * state at that moment. Tap does not use the list.
 */
#include <algorithm>
#include <cmath>

#include "app/demo/LevelPlayDemoPilot.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/Battle3DScene.h"
#include "game/runner/BlockEntity.h"
#include "game/runner/EnemyEntity.h"
#include "game/runner/FeverItemEntity.h"
#include "game/runner/HealItemEntity.h"
#include "game/runner/HealthyDoor.h"
#include "game/runner/HealthySelectDoor.h"
#include "game/runner/ItemEntity.h"
#include "game/runner/JumpTriggerEntity.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/SelectDoor.h"
#include "game/runner/TripEntity.h"
#include "game/runner/WallEntity.h"

namespace {
using Kind = LevelPlayDemoPilot::Target::Kind;

// The exact type test leaves subclasses out, so a BossEntity, which is also an EnemyEntity, is not
// listed as an enemy.
template <class T> void Collect(vr::Transform& root, Kind kind, float halfWidth, std::vector<LevelPlayDemoPilot::Target>& out,
                                float (*value)(const T&)) {
    for (T* c : root.gameObject()->getComponentsInChildren<T>())
        if (typeid(*c) == typeid(T)) out.push_back({vr::Handle<vr::SceneObject>(c->gameObject()), halfWidth, kind, value(*c)});
}
} // namespace

// Above 0 draws the player towards the object and below 0 pushes it away. It is worked out at
// scoring time, so one scan stays usable while health, fever or a jump changes.
float LevelPlayDemoPilot::Target::Worth(const PlayerEntity& player) const {
    const bool strong = player.inviciable() || player.fever();
    switch (kind) {
    case Kind::Item: return player.fever() && value < 0 ? 0 : value;
    case Kind::Heal: return player.healthy() ? -value : value;
    case Kind::Fever: return 0.2f;
    case Kind::Door: return value;
    // Even 14 ahead a wall still weighs -10 / 3.1, about -3.2, which a hammer's 1 cannot make up
    // for.
    case Kind::Wall: return player.healthy() || player.inJump ? 0 : -10;
    case Kind::Block:
    case Kind::Enemy: return strong ? 0.1f : -0.5f;
    case Kind::Pad: return player.healthy() ? 0 : 0.02f;
    case Kind::Trip: return -0.03f;
    case Kind::Hammer: return 1;
    }
    return 0;
}

void LevelPlayDemoPilot::Scan(const MBattleController& controller) {
    // Cleared before the scene is checked, so a controller without a scene leaves no stale
    // targets.
    m_Targets.clear();
    const MBattle3DScene* scene = controller.mBattle3DScene();
    vr::Transform* root = scene ? scene->logicItemsParent() : nullptr;
    if (!root) return;
    Collect<ItemEntity>(*root, Kind::Item, 0.45f, m_Targets, [](const ItemEntity& i) { return i.value; });
    Collect<HealItemEntity>(*root, Kind::Heal, 0.45f, m_Targets, [](const HealItemEntity& i) { return i.value; });
    Collect<FeverItemEntity>(*root, Kind::Fever, 0.45f, m_Targets, [](const FeverItemEntity&) { return 1.f; });
    Collect<HealthyDoor>(*root, Kind::Door, 1.2f, m_Targets, [](const HealthyDoor& d) { return d.addValue; });
    Collect<HealthySelectDoor>(*root, Kind::Door, 1.2f, m_Targets,
                               [](const HealthySelectDoor& d) { return d.minusValue; });
    Collect<SelectDoor>(*root, Kind::Door, 1.2f, m_Targets, [](const SelectDoor&) { return 0.f; });
    Collect<WallEntity>(*root, Kind::Wall, 1.5f, m_Targets, [](const WallEntity&) { return 0.f; });
    Collect<BlockEntity>(*root, Kind::Block, 0.8f, m_Targets, [](const BlockEntity&) { return 0.f; });
    Collect<EnemyEntity>(*root, Kind::Enemy, 0.6f, m_Targets, [](const EnemyEntity&) { return 0.f; });
    Collect<JumpTriggerEntity>(*root, Kind::Pad, 1.2f, m_Targets, [](const JumpTriggerEntity&) { return 0.f; });
    Collect<TripEntity>(*root, Kind::Trip, 1.5f, m_Targets, [](const TripEntity&) { return 0.f; });
    // Hammers are recognised by the layer of their box collider instead of by a component type.
    for (vr::BoxCollider* c : root->gameObject()->getComponentsInChildren<vr::BoxCollider>())
        if (c->gameObject()->layer() == MBattleController::layerHammer())
            m_Targets.push_back({vr::Handle<vr::SceneObject>(c->gameObject()), 0.3f, Kind::Hammer, 1});
}

float LevelPlayDemoPilot::Score(const PlayerEntity& player, float x) const {
    const vr::Vector3 at = player.transform().position();
    // A tiny cost for distance, 0.002 per unit, lets the nearest of equally good columns win and
    // keeps the player near its place when nothing lies ahead.
    float score = -0.002f * std::abs(x - player.transform().localPosition().x);
    for (const LevelPlayDemoPilot::Target& t : m_Targets) {
        const vr::SceneObject* o = t.object.get();
        if (!o || !o->activeInHierarchy()) continue;
        const vr::Vector3 p = o->transform().position();
        const float dz = p.z - at.z;
        // Objects behind, level with or almost level with the player no longer count.
        if (dz < 0.3f || dz > lookAhead) continue;
        // The extra 0.4 widens the match: an item of half width 0.45 counts for columns up to 0.85
        // away.
        if (std::abs(p.x - x) > t.halfWidth + 0.4f) continue;
        // Nearer objects weigh more: a worth of 1 counts as 0.4 at a distance of 10, since 1 +
        // 0.15 * 10 is 2.5.
        score += t.Worth(player) / (1 + 0.15f * dz);
    }
    return score;
}

float LevelPlayDemoPilot::Steer(const PlayerEntity& player) const {
    float best = 0, bestScore = -1e9f;
    // Seventeen columns, from -1.6 to 1.6 in steps of 0.2.
    for (int k = -8; k <= 8; ++k) {
        const float x = 0.2f * static_cast<float>(k);
        const float s = Score(player, x);
        // The margin ignores rounding noise, yet is smaller than the 0.0004 that one column of
        // distance costs.
        if (s > bestScore + 1e-4f) {
            bestScore = s;
            best = x;
        }
    }
    const float dx = best - player.transform().localPosition().x;
    // The push grows with the distance left and is capped: 0.1 off gives 4, and 0.4 or more gives
    // the full 16.
    return std::clamp(dx * 40.f, -16.f, 16.f);
}

bool LevelPlayDemoPilot::Tap(const PlayerEntity& player, long long frame) {
    // Counts calls, so it expects one call per frame. The equality is true on the 30th call alone,
    // and boss taps are not considered while the hammer is held.
    if (player.hammer()) return ++m_HammerFrames == hammerTapAfter;
    return player.curTargetBoss() && frame % bossTapEvery == 0;
}
