/*
 * Compares the frame count advanced by its base class with a limit, calling back on start and on
 * completion or interruption.
 */
#include "game/util/BTWaitNode.h"

#include "game/util/ZBehaviourTree.h"

BTWaitNode::BTWaitNode(ZBehaviourTree& tree, int waitFrame, Callback onWaitBegin, Callback onWaitEnd)
    : BTActionNode(tree) {
    Init(tree, waitFrame, std::move(onWaitBegin), std::move(onWaitEnd));
}

void BTWaitNode::Init(ZBehaviourTree&, int waitFrame, Callback begin, Callback end) {
    m_WaitFrame = waitFrame;
    onWaitBegin = std::move(begin);
    onWaitEnd = std::move(end);
    m_Key = "WaitNode";
}

void BTWaitNode::Start() {
    BTActionNode::Start();
    m_CurFrame = 0;
    if (onWaitBegin) onWaitBegin();
}

BTTaskStatus BTWaitNode::UpdateAction(int frameInterval) {
    // The base adds the interval before this test: a wait of 10 frames with interval 4 succeeds on
    // the third update, at 12.
    if (m_CurFrame < m_WaitFrame) return _UpdateAction(frameInterval);
    tree().ResetSign();
    return BTTaskStatus::Success;
}

void BTWaitNode::OnExit() {
    if (onWaitEnd) onWaitEnd();
}
