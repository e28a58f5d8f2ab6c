#pragma once
#include <memory>
#include <vector>

#include "game/util/BehaviourTreeNode.h"

// A node that decides which of its children runs. Adding a child does not set its parent.
class BTCompositeNode : public BehaviourTreeNode {
public:
    using BehaviourTreeNode::BehaviourTreeNode;

    const std::vector<std::shared_ptr<BehaviourTreeNode>>& childs() const { return m_ChildNodes; }
    virtual void AddChildNode(std::shared_ptr<BehaviourTreeNode> node);
    // Removes the first occurrence.
    virtual void RemoveNode(const std::shared_ptr<BehaviourTreeNode>& node);
    static bool IsActionNode(const BehaviourTreeNode* node);

    void Reset() override;

protected:
    // Starts a child that reported Inactive. An action child first interrupts the tree's
    // running action and becomes the current one. Returns Running.
    BTTaskStatus StartChild(const std::shared_ptr<BehaviourTreeNode>& child, bool logInterruption);
    static void RemoveFirst(std::vector<std::shared_ptr<BehaviourTreeNode>>& list,
                            const std::shared_ptr<BehaviourTreeNode>& node);

    std::vector<std::shared_ptr<BehaviourTreeNode>> m_ChildNodes;
};
