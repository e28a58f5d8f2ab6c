/*
 * Gives buffs a deferred start and access to their battle, carrier and clock.
 */
#include "game/battle/BattleBuff.h"

#include "game/battle/BattleController.h"
#include "game/battle/RoleEntity.h"
#include "game/util/TextForm.h"

BattleController* BattleBuff::battleController() const { return m_Controller.get(); }

RoleEntity* BattleBuff::role() const { return m_Role.get(); }

std::string BattleBuff::name() const { return TextForm::TypeName(typeid(*this)); }

// An override must call this one, or Start() is not run.
void BattleBuff::Update() {
    if (m_Started) return;
    // Set before Start(), so an Update() from inside it cannot start the buff twice.
    m_Started = true;
    Start();
}

float BattleBuff::battleTime() const {
    const BattleController* controller = battleController();
    return controller ? controller->time() : 0.f;
}
