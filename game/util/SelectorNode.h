#pragma once
#include "game/util/BTCompositeNode.h"

// Runs the first child, in priority order, that does not fail; asked afresh every tick, so a
// higher child that starts an action interrupts a lower one's.
class SelectorNode : public BTCompositeNode {
public:
    using BTCompositeNode::BTCompositeNode;

protected:
    BTTaskStatus _Update(int frameInterval) override;
};
