/*
 * Plays an enemy's blow and settles what it does to the player the enemy is targeting. Entry
 * starts the shared attack progress and the enemy model's own trigger; when the blow lands,
 * OnExecute asks Hurts, which judges positions, weights and fever at that moment rather than at
 * entry. A blow that doesn't hurt leaves no damage, trigger or sound.
 */
#include "game/runner/ActionStateEnemyAttack.h"

#include <typeinfo>

#include "game/role/ZRoleAnim.h"
#include "game/runner/BossEntity.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/RunnerSound.h"

namespace {
constexpr float kBlowVolume = 0.6f;
} // namespace

EnemyEntity* ActionStateEnemyAttack::enemy() const { return dynamic_cast<EnemyEntity*>(role()); }

void ActionStateEnemyAttack::OnEnter(FSMState* preState) {
    // The enemy models know only their own trigger, not the player's light-attack action.
    ProgressAction::OnEnter(preState);
    if (ZRoleAnim* anim = roleAnim()) anim->SetAnimatorTrigger("Attack");
}

bool ActionStateEnemyAttack::Hurts(const EnemyEntity& enemy, const PlayerEntity& player) {
    if (player.dead() || !player.InFront(enemy.transform().position(), landFront)) return false;
    // The exact type is compared, so a class derived from BossEntity would be weighed like a plain
    // enemy.
    if (typeid(enemy) == typeid(BossEntity)) return true;
    // Equal weights spare the player: 50 against 50 does nothing, 49 against 50 hurts.
    return !player.fever() && static_cast<float>(player.weight()) < enemy.weight();
}

void ActionStateEnemyAttack::OnExecute() {
    EnemyEntity* attacker = enemy();
    PlayerEntity* player = attacker ? attacker->curTargetPlayer() : nullptr;
    if (!player || !Hurts(*attacker, *player)) return;
    if (typeid(*attacker) == typeid(BossEntity)) {
        player->ReceiveDamage(attacker, static_cast<BossEntity*>(attacker)->attackForce);
    } else {
        player->UpdateHealth(player->healthValue() - 0.25f * player->maxHealthValue, false);
        if (ZRoleAnim* anim = player->anim()) anim->SetAnimatorTrigger("Hurt");
    }
    RunnerSound::Play(attacker->mBattleController(), "damage", attacker->transform().position(), kBlowVolume);
}
