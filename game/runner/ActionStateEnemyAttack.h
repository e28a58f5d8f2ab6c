#pragma once
#include "game/battle/ActionStateAttack.h"

class EnemyEntity;
class PlayerEntity;

// An enemy's blow at the player who ran into it. It lands at 0.3 s, only on a player still
// behind the enemy: a boss's blow takes hit points from anyone, any other enemy's takes a
// quarter of the health scale from a lighter player out of fever.
class ActionStateEnemyAttack : public ActionStateAttack {
public:
    static constexpr float totalTime = 0.6f;
    static constexpr float hitTime = 0.3f;
    // The enemy must still be this far in front of the player when the blow lands.
    static constexpr float landFront = 0.25f;

    explicit ActionStateEnemyAttack(FSMController& controller) : ActionStateAttack(controller, totalTime, hitTime) {}

    void OnEnter(FSMState* preState) override;
    void OnExecute() override;

    // Whether a blow of `enemy` landing now hurts `player`.
    static bool Hurts(const EnemyEntity& enemy, const PlayerEntity& player);

private:
    EnemyEntity* enemy() const;
};
