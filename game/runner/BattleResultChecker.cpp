/*
 * Keeps the controller that derived checkers reach through controller().
 */
#include "game/runner/BattleResultChecker.h"

#include "game/runner/MBattleController.h"

VR_REGISTER_COMPONENT(BattleResultChecker);

void BattleResultChecker::Init(MBattleController* controller) { m_MBattleController = controller; }
