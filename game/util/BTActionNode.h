#pragma once
#include "game/util/BehaviourTreeNode.h"

// A node that acts over several ticks. Its parent starts it; it counts the frames since then
// and completes (once) when its action succeeds or fails.
class BTActionNode : public BehaviourTreeNode {
public:
    using BehaviourTreeNode::BehaviourTreeNode;

    // Finished: state Complete, then OnExit.
    void Exit();
    // Interrupted: back to HasNotStart, then OnExit.
    void End();
    int curFrame() const { return m_CurFrame; }

protected:
    BTTaskStatus _Update(int frameInterval) override;
    virtual BTTaskStatus UpdateAction(int frameInterval) = 0;
    virtual void OnExit() {}

    int m_CurFrame = 0;
};
