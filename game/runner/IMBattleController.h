#pragma once
#include "game/battle/IBattleControllerView.h"

class RoleEntity;

// What the runner's level tells its HUD.
class IMBattleController : public IBattleControllerView {
public:
    virtual void OnBattleStart() = 0;
    virtual void UpdateHealth(RoleEntity* role, float weight) = 0;
    virtual void HidePlayerInfo(RoleEntity* role) = 0;
    virtual void OnTimeOut() = 0;
    // The player met the boss or the hammer: the attack button is wanted.
    virtual void OnTriggerBoss() = 0;
    // A health change in hundredths, shown as a rising number.
    virtual void AddHealthValue(int value) = 0;
};
