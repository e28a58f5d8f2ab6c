/*
 * Leaving only logs the next state's type name, or "null", and does nothing while the info log is
 * off.
 */
#include "game/battle/AnyState.h"

#include "game/util/GameDebug.h"
#include "game/util/TextForm.h"

void AnyState::OnExit(FSMState* nextState) {
    if (!GameDebug::InfoEnabled()) return;
    GameDebug::Log("any  准备进入 : " + (nextState ? TextForm::TypeName(typeid(*nextState)) : std::string("null")));
}
