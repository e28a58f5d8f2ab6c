/*
 * Passes the attack's execute point on to the fighter's Strike; other roles do nothing.
 */
#include "app/demo/BattleDemoAttack.h"

#include "app/demo/BattleDemoRole.h"

void BattleDemoAttack::OnExecute() {
    if (auto* fighter = dynamic_cast<BattleDemoRole*>(role())) fighter->Strike();
}
