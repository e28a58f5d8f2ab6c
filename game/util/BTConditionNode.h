#pragma once
#include "game/util/BehaviourTreeNode.h"

// A test of game state or of the tree's sign; succeeds when either holds (the sign is asked
// first).
class BTConditionNode : public BehaviourTreeNode {
public:
    using BehaviourTreeNode::BehaviourTreeNode;

    void Reset() override;

    bool firstTime = true;
    bool meedCondition = false;

protected:
    BTTaskStatus _Update(int frameInterval) override;
    virtual bool MeetCondition() { return false; }
    virtual bool MeedSign(int /*curSign*/) { return false; }
};
