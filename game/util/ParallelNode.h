#pragma once
#include "game/util/BTCompositeNode.h"

// Not provided: updating one throws, which the tree's tick turns into Failure.
class ParallelNode : public BTCompositeNode {
public:
    using BTCompositeNode::BTCompositeNode;

protected:
    BTTaskStatus _Update(int frameInterval) override;
};
