#include "game/runner/ActionStateEnemyIdle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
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
    EnemyEntity* e = enemy();
    if (!e || !CanWalk()) return;
    // The first walk counts from the enemy's start, however long it rested before this entry.
    m_WalkStart = preState ? vr::Time::time() : e->startTime();
    m_WalkFrom = e->transform().position().x;
    Walk(MoveLeft);
}

void ActionStateEnemyIdle::Walk(int direction) {
    m_Direction = direction;
    if (ZRoleAnim* anim = roleAnim())
        anim->SetAnimatorInteger(ZRoleAnim::State_Name, direction == MoveLeft ? walkLeftState : walkRightState);
}

// The walk is a function of the clock (left first, turning at the margins), so a walker that
// rested far from the player stands where it would have walked to.
void ActionStateEnemyIdle::Update(float /*deltaTime*/) {
    EnemyEntity* e = enemy();
    const BattleController* battle = battleContoller();
    if (!e || !battle || m_Direction == 0) return;
    if (e->curTargetPlayer()) return Stand();
    const float lo = battle->minX() + margin, width = battle->maxX() - margin - lo;
    const float walked = e->moveHorSpeed * static_cast<float>(vr::Time::time() - m_WalkStart);
    // Distance from the right margin along an unfolded lane of twice the width.
    const float start = width - std::clamp(m_WalkFrom - lo, 0.f, width);
    const float along = std::fmod(start + walked, 2 * width);
    const bool left = along < width;
    const float x = left ? lo + width - along : lo + along - width;
    if ((left ? MoveLeft : MoveRight) != m_Direction) Walk(left ? MoveLeft : MoveRight);
    vr::Vector3 p = e->transform().position();
    p.x = x;
    e->transform().setPosition(p);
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
