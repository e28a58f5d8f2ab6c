#include "game/runner/EnemyEntity.h"

#include "game/battle/ActionStateDie.h"
#include "game/battle/Any2DieTransition.h"
#include "game/battle/AnyState.h"
#include "game/battle/BattleBuffDamage.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleDamageProcessor.h"
#include "game/battle/Die2IdleTransition.h"
#include "game/runner/ActionStateEnemyIdle.h"
#include "game/runner/PlayerEntity.h"

VR_REGISTER_COMPONENT(EnemyEntity);

void EnemyEntity::Describe(vr::TypeBuilder<EnemyEntity>& t) {
    t.field("moveHorizontal", &EnemyEntity::moveHorizontal)
        .field("moveHorSpeed", &EnemyEntity::moveHorSpeed)
        .field("isCanAttack", &EnemyEntity::isCanAttack);
}

void EnemyEntity::Init(const BattlePlayerData* /*playerData*/, const MBattleDataConfig* /*dataConfig*/) {
    InitBuffDispacher();
    m_Hp = maxHp;
    auto fsm = std::make_unique<PlayerActionFSM>(vr::Handle<BattleController>(battleController()),
                                                 vr::Handle<RoleEntity>(this));
    auto* idle = fsm->CreateState<ActionStateEnemyIdle>();
    auto* die = fsm->CreateState<ActionStateDie>();
    fsm->anyState()->AddTransition(std::make_shared<Any2DieTransition>(die));
    die->AddTransition(std::make_shared<Die2IdleTransition>(die, idle));
    fsm->SetDefaultState(idle);
    SetActionFSM(std::move(fsm));
}

void EnemyEntity::RegisterBuffProcessor(MultiStateRouting<BattleBuff>& dispacher) {
    dispacher.AddProcessor<BattleBuffDamage>(std::make_unique<BattleDamageProcessor>(this));
}

PlayerEntity* EnemyEntity::curTargetPlayer() const { return m_CurTargetPlayer.get(); }
void EnemyEntity::setCurTargetPlayer(PlayerEntity* player) { m_CurTargetPlayer = player; }
