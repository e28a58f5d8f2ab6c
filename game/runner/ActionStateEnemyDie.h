#pragma once
#include "game/battle/ActionStateDie.h"

class EnemyEntity;
namespace vr {
class Rigidbody;
}

// A beaten enemy: its body turns solid (for the track, not the player) and falls free, a plain
// enemy is knocked ahead along the track tumbling head over heels, and the body goes away 3 s
// later.
class ActionStateEnemyDie : public ActionStateDie {
public:
    static constexpr float hideDelay = 3;
    // The knock ahead: a random power in this range over (weight × 0.05), spent in 0.2 s.
    static constexpr float minKnock = 250, maxKnock = 500;
    static constexpr float knockSteps = 12;
    // The tumble: radians a second about the cross axis (for a body of scale 1), slanted by up
    // to this much along the track.
    static constexpr float minTumble = 8, maxTumble = 14, maxTumbleSlant = 0.4f;

    using ActionStateDie::ActionStateDie;

    void OnEnter(FSMState* preState) override;

private:
    static void FreeBody(EnemyEntity& enemy, bool tumble);
    static void Tumble(vr::Rigidbody& body, float size);
    static void Knock(EnemyEntity& enemy);
    static void HideLater(EnemyEntity& enemy);
};
