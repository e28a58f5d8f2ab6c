/*
 * Files each child twice, in the base class and in either the condition or the ordinary list.
 * _Update walks the conditions first, then the ordinary children until one does not succeed.
 */
#include "game/util/SequenceNode.h"
#include "game/util/GameDebug.h"

#include "engine/core/Log.h"

void SequenceNode::AddConditionNode(std::shared_ptr<BehaviourTreeNode> node) {
    // The pointer is copied here because the next statement moves it away.
    m_ConditionNodes.push_back(node);
    BTCompositeNode::AddChildNode(std::move(node));
}

void SequenceNode::RemoveConditionNode(const std::shared_ptr<BehaviourTreeNode>& node) {
    RemoveFirst(m_ConditionNodes, node);
    BTCompositeNode::RemoveNode(node);
}

void SequenceNode::AddChildNode(std::shared_ptr<BehaviourTreeNode> node) {
    m_OtherNodes.push_back(node);
    BTCompositeNode::AddChildNode(std::move(node));
}

void SequenceNode::RemoveNode(const std::shared_ptr<BehaviourTreeNode>& node) {
    RemoveFirst(m_OtherNodes, node);
    BTCompositeNode::RemoveNode(node);
}

void SequenceNode::Start() {
    BTCompositeNode::Start();
    GameDebug::Log("SequenceNode start:" + m_Key);
}

BTTaskStatus SequenceNode::_Update(int frameInterval) {
    for (const auto& condition : m_ConditionNodes) {
        const BTTaskStatus r = condition->Update(frameInterval);
        // A condition that is still Running counts as not met; Inactive passes like Success.
        if (r == BTTaskStatus::Running || r == BTTaskStatus::Failure) return BTTaskStatus::Failure;
    }
    for (const auto& child : m_OtherNodes) {
        const BTTaskStatus r = child->Update(frameInterval);
        // No position is remembered, so each update asks the earlier children again.
        if (r == BTTaskStatus::Success) continue;
        if (r == BTTaskStatus::Inactive) return StartChild(child, false);
        return r;
    }
    return BTTaskStatus::Success;
}
