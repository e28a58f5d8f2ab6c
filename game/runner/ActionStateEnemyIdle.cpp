#include "game/runner/ActionStateEnemyIdle.h"

#include "game/battle/BattleController.h"
#include "game/role/ZRoleAnim.h"
#include "game/runner/PlayerEntity.h"

EnemyEntity* ActionStateEnemyIdle::enemy() const { return dynamic_cast<EnemyEntity*>(role()); }

// A lane too narrow to turn round in (its margins would cross) keeps a walker standing.
bool ActionStateEnemyIdle::CanWalk() const {
    const EnemyEntity* e = enemy();
    const BattleController* battle = battleContoller();
    return e && e->moveHorizontal && battle && battle->maxX() - battle->minX() >= minWalkWidth;
}

void ActionStateEnemyIdle::OnEnter(FSMState* preState) {
    ActionStateIdle::OnEnter(preState);
    m_Direction = 0;
    if (CanWalk()) Walk(MoveLeft);
}

void ActionStateEnemyIdle::Walk(int direction) {
    m_Direction = direction;
    if (ZRoleAnim* anim = roleAnim())
        anim->SetAnimatorInteger(ZRoleAnim::State_Name, direction == MoveLeft ? walkLeftState : walkRightState);
}

void ActionStateEnemyIdle::Update(float deltaTime) {
    EnemyEntity* e = enemy();
    const BattleController* battle = battleContoller();
    if (!e || !battle || m_Direction == 0) return;
    if (e->curTargetPlayer()) return Stand();
    vr::Transform& t = e->transform();
    const float step = e->moveHorSpeed * deltaTime;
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

// Engaged: the walk ends for good, and the model stops walking too.
void ActionStateEnemyIdle::Stand() {
    m_Direction = 0;
    if (ZRoleAnim* anim = roleAnim()) anim->Idle();
}

void ActionStateEnemyIdle::OnExit(FSMState* nextState) {
    ActionStateIdle::OnExit(nextState);
    const EnemyEntity* e = enemy();
    if (e && e->moveHorizontal)
        if (ZRoleAnim* anim = roleAnim()) anim->Idle();
}
