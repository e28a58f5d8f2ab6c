#pragma once
#include "game/battle/ActionStateIdle.h"

class EnemyEntity;

// An enemy's idle: it walks across the lane and back when it is a walker, and stands once a
// player has run into it.
class ActionStateEnemyIdle : public ActionStateIdle {
public:
    static constexpr int MoveLeft = 1;
    static constexpr int MoveRight = 2;
    static constexpr float margin = 0.5f;
    static constexpr int walkLeftState = 21;
    static constexpr int walkRightState = 20;
    // Narrower play areas than this keep walkers standing.
    static constexpr float minWalkWidth = 1.2f;
    using ActionStateIdle::ActionStateIdle;

    void OnEnter(FSMState* preState) override;
    void Update(float deltaTime) override;
    void OnExit(FSMState* nextState) override;

private:
    EnemyEntity* enemy() const;
    bool CanWalk() const;
    void Walk(int direction);
    void Stand();

    int m_Direction = 0;
    double m_WalkStart = 0;
    float m_WalkFrom = 0;
};
