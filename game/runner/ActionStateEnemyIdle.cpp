#include "game/runner/ActionStateEnemyIdle.h"

#include "game/battle/BattleController.h"
#include "game/role/ZRoleAnim.h"
#include "game/runner/PlayerEntity.h"

void ActionStateEnemyIdle::OnEnter(FSMState* preState) {
    ActionStateIdle::OnEnter(preState);
    auto* enemy = dynamic_cast<EnemyEntity*>(role());
    if (enemy && enemy->moveHorizontal) Walk(MoveLeft);
}

void ActionStateEnemyIdle::Walk(int direction) {
    m_Direction = direction;
    if (ZRoleAnim* anim = roleAnim())
        anim->SetAnimatorInteger(ZRoleAnim::State_Name, direction == MoveLeft ? walkLeftState : walkRightState);
}

void ActionStateEnemyIdle::Update(float deltaTime) {
    auto* enemy = dynamic_cast<EnemyEntity*>(role());
    const BattleController* battle = battleContoller();
    if (!enemy || !battle || enemy->curTargetPlayer() || m_Direction == 0) return;
    vr::Transform& t = enemy->transform();
    const float step = enemy->moveHorSpeed * deltaTime;
    vr::Vector3 p = t.position();
    if (m_Direction == MoveRight) {
        p.x += step;
        if (p.x > battle->maxX() - margin) Walk(MoveLeft);
    } else {
        p.x -= step;
        if (p.x < battle->minX() + margin) Walk(MoveRight);
    }
    t.setPosition(p);
}

void ActionStateEnemyIdle::OnExit(FSMState* nextState) {
    ActionStateIdle::OnExit(nextState);
    auto* enemy = dynamic_cast<EnemyEntity*>(role());
    if (enemy && enemy->moveHorizontal)
        if (ZRoleAnim* anim = roleAnim()) anim->Idle();
}
