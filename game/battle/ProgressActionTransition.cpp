/*
 * Lets a transition pass once its source state, checked to be a ProgressAction, reports itself
 * finished; any other source never passes.
 */
#include "game/battle/ProgressActionTransition.h"

#include "game/battle/ProgressAction.h"

ProgressActionTransition::ProgressActionTransition(ProgressAction* fromState, FSMState* toState)
    : ActionTransition(fromState, toState) {}

bool ProgressActionTransition::Meet() const {
    const auto* progress = dynamic_cast<const ProgressAction*>(fromState());
    return progress && progress->finished();
}
