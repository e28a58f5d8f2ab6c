/*
 * Runs a battle of one player against three waves of three pooled enemies and counts what happens.
 * Each update returns fallen enemies to the pool, spawns the next wave when the field is clear,
 * aims the player and then checks whether the battle is decided. Roles and their state machines
 * report hits, deaths and state entries back here, and Report gathers those figures. StartDemo has
 * to run before the first update of a started battle, since a missing player decides it at once.
 */
#include "app/demo/BattleDemoController.h"

#include <cmath>

#include "app/demo/BattleDemoEnemy.h"
#include "app/demo/BattleDemoPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/res/ObjectKey.h"

VR_REGISTER_COMPONENT(BattleDemoController);

namespace {
// Where the waves come from: the far half of the arena.
constexpr float kSpawnMargin = 1.5f;
} // namespace

void BattleDemoController::StartDemo() {
    bool isNew = false;
    BattleDemoPlayer* player = GenViewEntity<BattleDemoPlayer>(isNew);
    // Placed before Prepare, which revives the role at the position it has then.
    player->transform().setPosition({(minX() + maxX()) / 2, 0, minZ() + 2});
    player->setPlayerId(myPlayerId());
    player->maxHp = 400;
    player->Prepare(playerRoleId, true);
    m_Player = player;
    m_AllEntities.emplace_back(player);
}

// Leaves out enemies hidden in the pool and those lying dead but not yet recycled.
std::vector<BattleDemoEnemy*> BattleDemoController::LiveEnemies() const {
    std::vector<BattleDemoEnemy*> out;
    for (const auto& handle : m_Enemies)
        if (BattleDemoEnemy* e = handle.get(); e && e->gameObject()->activeSelf() && !e->dead()) out.push_back(e);
    return out;
}

void BattleDemoController::SpawnWave() {
    ++m_Wave;
    const float midZ = (minZ() + maxZ()) / 2;
    for (int i = 0; i < enemiesPerWave; ++i) {
        bool isNew = false;
        BattleDemoEnemy* enemy = GenViewEntity<BattleDemoEnemy>(isNew);
        vr::Vector3 at = RandomPos(minX() + kSpawnMargin, maxX() - kSpawnMargin, midZ, maxZ() - kSpawnMargin);
        enemy->transform().setPosition(at);
        // Turns the enemy to face down the z axis, towards the end where the player starts.
        enemy->transform().setLocalEulerAngles({0, 180, 0});
        enemy->maxHp = 60;
        // Only a new enemy gets a state machine built; a reused one keeps the machine from its
        // first life.
        enemy->Prepare(enemyRoleId, isNew);
        enemy->setTarget(m_Player.get());
        // A reused enemy is already in both lists. Adding it again would count it twice in
        // LiveEnemies, CheckArea and the buff totals.
        if (isNew) {
            ++m_Created;
            m_Enemies.emplace_back(enemy);
            m_AllEntities.emplace_back(enemy);
        } else {
            ++m_Reused;
        }
    }
}

void BattleDemoController::OnRoleDied(BattleDemoRole& role) {
    if (role.isPlayer()) return;
    ++m_Kills;
    // RecycleFallen measures the lying time from this entry, and the next wave waits until the
    // entry is gone.
    m_FallenAt[ObjectKey(role.id())] = time();
}

void BattleDemoController::RecycleFallen() {
    for (const auto& handle : m_Enemies) {
        BattleDemoEnemy* enemy = handle.get();
        if (!enemy || !enemy->gameObject()->activeSelf()) continue;
        const auto fallen = m_FallenAt.find(ObjectKey(enemy->id()));
        // An enemy that died at battle time 10 stays until the first update at 11.25 or later. One
        // without an entry is still alive.
        if (fallen == m_FallenAt.end() || time() - fallen->second < lieTime) continue;
        m_FallenAt.erase(fallen);
        Recycle(enemy);
        enemy->gameObject()->setActive(false); // the pool keeps it active: hiding is ours
    }
}

// Adds one per entity for each update it spends outside, so a single stray that stays out for 30
// updates counts 30.
void BattleDemoController::CheckArea() {
    for (const auto& handle : m_AllEntities)
        if (ViewEntity* e = handle.get();
            e && e->gameObject()->activeSelf() && !IsPosInRange(e->transform().position(), -1e-3f))
            ++m_OutsideArea;
}

void BattleDemoController::update() {
    if (GameStarted() && !gameEnd()) {
        // Comes before the spawn check, so the update that recycles the last body can reuse the
        // bodies for the next wave.
        RecycleFallen();
        BattleDemoPlayer* player = m_Player.get();
        // No live enemies is not enough: the fallen must also be back in the pool, so a wave
        // starts at least lieTime after the last kill.
        auto cleared = [this] { return LiveEnemies().empty() && m_FallenAt.empty(); };
        if (cleared() && m_Wave < waves && player && !player->dead()) SpawnWave();
        if (player) {
            const auto live = LiveEnemies();
            RoleEntity* nearest = nullptr;
            for (BattleDemoEnemy* e : live)
                if (!nearest || player->GetDistance(e->transform().position()) <
                                    player->GetDistance(nearest->transform().position()))
                    nearest = e;
            // Null when no enemy lives, which leaves the player standing. On equal distance the
            // earlier enemy in the list wins.
            player->setTarget(nearest);
        }
        CheckArea();
        // The last wave doesn't wait for its bodies to be recycled. The flag is set once and never
        // cleared, so the recorded frame is that of the first decision.
        if (!m_Decided && ((m_Wave >= waves && LiveEnemies().empty()) || !player || player->dead())) {
            m_Decided = true;
            m_DecidedFrame = vr::Time::frameCount();
        }
    }
    BattleController::update();
}

std::optional<BattleResult> BattleDemoController::GetBattleResult() {
    BattleResult result;
    result.level = level();
    result.mapId = mapId();
    BattleDemoPlayer* player = m_Player.get();
    // A living player is a win, with 3 stars; a dead or missing one is a loss, with 0.
    result.win = player && !player->dead();
    result.score = static_cast<float>(m_Kills);
    result.star = result.win ? 3 : 0;
    result.me.userId = myPlayerId();
    result.me.roleId = playerRoleId;
    m_Result = result;
    return result;
}

void BattleDemoController::BattleFinish() {
    ++m_FinishCalls;
    m_FinishFrame = vr::Time::frameCount();
    BattleController::BattleFinish();
}

nlohmann::json BattleDemoController::Report() const {
    nlohmann::json out;
    out["state"] = state();
    out["mapId"] = mapId();
    out["area"] = {minX(), maxX(), minZ(), maxZ()};
    out["decidedFrame"] = m_DecidedFrame;
    out["finishFrame"] = m_FinishFrame;
    out["finishCalls"] = m_FinishCalls;
    out["result"] = m_Result ? (m_Result->win ? "win" : "lose") : "none";
    out["kills"] = m_Kills;
    out["pool"] = {{"created", m_Created}, {"reused", m_Reused}};
    nlohmann::json enters = nlohmann::json::object();
    for (const auto& [id, count] : m_Enters)
        enters[std::to_string(id)] = count;
    out["fsm"] = {{"enter", enters}};
    long long added = 0, expired = 0;
    // Sums over reused enemies too, each counted once because the list holds it once. Entities
    // that are gone or aren't roles are skipped.
    for (const auto& handle : m_AllEntities)
        if (auto* role = dynamic_cast<RoleEntity*>(handle.get())) {
            added += role->buffs().addedCount();
            expired += role->buffs().expiredCount();
        }
    out["buffs"] = {{"added", added}, {"expired", expired}};
    out["hits"] = {{"byPlayer", m_HitsByPlayer}, {"byEnemy", m_HitsByEnemy}};
    out["outsideArea"] = m_OutsideArea;
    return out;
}
