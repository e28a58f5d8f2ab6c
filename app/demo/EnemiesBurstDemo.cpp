/*
 * Waits for the game clock to reach strikeAt, hits the scene's enemies, bosses and crates in a
 * single frame, and writes the two tallies to the report on quit.
 */
#include "app/demo/EnemiesBurstDemo.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/runner/BlockEntity.h"
#include "game/runner/BossEntity.h"
#include "game/runner/EnemyEntity.h"

VR_REGISTER_COMPONENT(EnemiesBurstDemo);

void EnemiesBurstDemo::Describe(vr::TypeBuilder<EnemiesBurstDemo>& t) {
    t.field("strikeAt", &EnemiesBurstDemo::strikeAt);
}

void EnemiesBurstDemo::update() {
    if (!m_Struck && vr::Time::time() >= strikeAt) Strike();
}

// Shown alone there is no level to initialise them: the show does it, then beats them.
void EnemiesBurstDemo::Strike() {
    // Set before any blow lands, and not cleared again, so update() cannot strike a second time.
    m_Struck = true;
    vr::Scene& scene = vr::Engine::current().scene();
    // The tally counts blows dealt, not their outcome, as nothing is read back from the enemy.
    auto beat = [this](EnemyEntity* enemy) {
        enemy->Init(nullptr, nullptr);
        enemy->ReceiveDeadlyDamage(nullptr);
        ++m_Beaten;
    };
    for (EnemyEntity* enemy : scene.findObjectsOfType<EnemyEntity>())
        beat(enemy);
    for (BossEntity* boss : scene.findObjectsOfType<BossEntity>())
        beat(boss);
    for (BlockEntity* block : scene.findObjectsOfType<BlockEntity>()) {
        block->GetHit(nullptr);
        ++m_Burst;
    }
}

void EnemiesBurstDemo::onApplicationQuit() {
    vr::Engine::current().report()["enemiesBurst"] = {{"beaten", m_Beaten}, {"burst", m_Burst}};
}
