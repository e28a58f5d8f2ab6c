/*
 * Lets the base class enter the death state first, then runs the fighter's OnDied.
 */
#include "app/demo/BattleDemoDie.h"

#include "app/demo/BattleDemoRole.h"

void BattleDemoDie::OnEnter(FSMState* preState) {
    ActionStateDie::OnEnter(preState);
    if (auto* fighter = dynamic_cast<BattleDemoRole*>(role())) fighter->OnDied();
}
