#pragma once
#include <functional>

#include "game/util/BTActionNode.h"

// Waits a number of frames, then clears the tree's sign and succeeds.
class BTWaitNode : public BTActionNode {
public:
    using Callback = std::function<void()>;

    BTWaitNode(ZBehaviourTree& tree, int waitFrame, Callback onWaitBegin = {}, Callback onWaitEnd = {});
    // Sets the wait again; the node keeps the tree it was built with.
    void Init(ZBehaviourTree& tree, int waitFrame, Callback onWaitBegin, Callback onWaitEnd);
    int waitFrame() const { return m_WaitFrame; }
    void Start() override;

    Callback onWaitBegin;
    Callback onWaitEnd;

protected:
    BTTaskStatus UpdateAction(int frameInterval) override;
    // The result while still waiting.
    virtual BTTaskStatus _UpdateAction(int /*frameInterval*/) { return BTTaskStatus::Running; }
    void OnExit() override;

    int m_WaitFrame = 0;
};
