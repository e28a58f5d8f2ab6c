/*
 * Carries the player's swing from its first frame to the release of its target. Entry handles the
 * animation, sound and facing, while the effect waits for OnExecute, which reads the targets and
 * invincibility afresh. Targets are taken in a fixed order, enemy, then block, then boss, so one
 * swing settles one of them.
 */
#include "game/runner/ActionStatePlayerAttack.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/role/ZRoleAnim.h"
#include "game/runner/BlockEntity.h"
#include "game/runner/BossEntity.h"
#include "game/runner/PlayerEntity.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

void ActionStatePlayerAttack::OnEnter(FSMState* preState) {
    ActionStateAttack::OnEnter(preState);
    PlayerEntity* player = PlayerEntity::Of(role());
    if (!player) return;
    EnemyEntity* enemy = player->curTargetEnemy();
    // The boss isn't tested here, so a swing with the boss as sole target skips this trigger and
    // sound.
    if ((enemy || player->curTargetBlock()) && player->inviciable()) {
        if (ZRoleAnim* anim = player->anim()) anim->SetAnimatorTrigger("Attack");
        player->PlaySound("sound_attack", 0.5f);
        if (enemy && !player->fever()) player->FocusTo(enemy->transform().position(), true);
    }
    // Routine: a warning, so the run's error count stays honest.
    vr::Log::warning(StringFormat::Format("Player attack:{0}", vr::Time::time()));
}

void ActionStatePlayerAttack::OnExecute() {
    PlayerEntity* player = PlayerEntity::Of(role());
    if (!player) return;
    if (EnemyEntity* enemy = player->curTargetEnemy()) {
        // Without invincibility the enemy is left unhurt; its own blow is settled in
        // ActionStateEnemyAttack.
        if (!player->inviciable()) return player->PlaySound("sound_down", 0.5f);
        enemy->ReceiveDeadlyDamage(player);
        player->OnKillEnemy(enemy);
        return player->PlayHitFX();
    }
    if (BlockEntity* block = player->curTargetBlock()) {
        if (player->inviciable()) {
            block->GetHit(player);
            player->OnHitBlock(block);
            return player->PlayHitFX();
        }
        // The result isn't clamped here: at health 20 of 100, UpdateHealth is handed -5.
        player->UpdateHealth(player->healthValue() - 0.25f * player->maxHealthValue, false);
        if (ZRoleAnim* anim = player->anim()) anim->SetAnimatorTrigger("Hurt");
        player->SpawnChildFx("Scene/Battle/Effects/FallSickFX.prefab");
        return player->PlaySound("sound_down", 0.5f);
    }
    if (BossEntity* boss = player->curTargetBoss()) {
        // The cast drops the fraction: a weight of 50 gives 12, and one below 4 gives 0.
        boss->ReceiveDamage(player, static_cast<int>(player->weight() * 0.25f));
        player->PlayHitFX();
    }
}

void ActionStatePlayerAttack::OnExit(FSMState* nextState) {
    ActionStateAttack::OnExit(nextState);
    PlayerEntity* player = PlayerEntity::Of(role());
    if (!player) return;
    // The boss target stays set, so a later swing can strike it again.
    if (EnemyEntity* enemy = player->curTargetEnemy()) {
        GameDebug::Log(StringFormat::Format("player.curTargetEnemy dead:{0}", enemy->dead()));
        player->setCurTargetEnemy(nullptr);
    } else if (player->curTargetBlock()) {
        player->setCurTargetBlock(nullptr);
    }
}
