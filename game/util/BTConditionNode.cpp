/*
 * Evaluates its test afresh on each update and finishes within that update, so it never reports
 * Running.
 */
#include "game/util/BTConditionNode.h"

#include "game/util/ZBehaviourTree.h"

void BTConditionNode::Reset() {
    BehaviourTreeNode::Reset();
    firstTime = true;
}

BTTaskStatus BTConditionNode::_Update(int) {
    // Start runs once until Reset re-arms it.
    if (firstTime) {
        firstTime = false;
        Start();
    }
    m_State = BTNodeState::Complete;
    meedCondition = MeedSign(tree().sign()) || MeetCondition();
    return meedCondition ? BTTaskStatus::Success : BTTaskStatus::Failure;
}
