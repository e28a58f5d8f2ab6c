/*
 * Declares a sequence that keeps its conditions apart from its other children, so each group can
 * be updated by its own rule.
 */
#pragma once
#include "game/util/BTCompositeNode.h"

// Runs its other children in order while all its conditions hold.
class SequenceNode : public BTCompositeNode {
public:
    using BTCompositeNode::BTCompositeNode;

    void AddConditionNode(std::shared_ptr<BehaviourTreeNode> node);
    // Undoes AddConditionNode; RemoveNode searches the ordinary list instead, so use the call that
    // matches how the node was added.
    void RemoveConditionNode(const std::shared_ptr<BehaviourTreeNode>& node);
    void AddChildNode(std::shared_ptr<BehaviourTreeNode> node) override;
    void RemoveNode(const std::shared_ptr<BehaviourTreeNode>& node) override;
    void Start() override;

protected:
    BTTaskStatus _Update(int frameInterval) override;

    std::vector<std::shared_ptr<BehaviourTreeNode>> m_ConditionNodes;
    std::vector<std::shared_ptr<BehaviourTreeNode>> m_OtherNodes;
};
