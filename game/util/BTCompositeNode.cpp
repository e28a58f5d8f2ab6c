/*
 * Keeps an ordered child list and starts children for derived nodes, so that the tree has one
 * current action: a new action child ends the running one before it is recorded and started.
 */
#include "game/util/BTCompositeNode.h"

#include <algorithm>

#include "game/util/BTActionNode.h"
#include "game/util/GameDebug.h"
#include "game/util/ZBehaviourTree.h"

void BTCompositeNode::AddChildNode(std::shared_ptr<BehaviourTreeNode> node) { m_ChildNodes.push_back(std::move(node)); }

void BTCompositeNode::RemoveFirst(std::vector<std::shared_ptr<BehaviourTreeNode>>& list,
                                  const std::shared_ptr<BehaviourTreeNode>& node) {
    // Matches by pointer identity; a node that is not in the list leaves it unchanged.
    const auto it = std::find(list.begin(), list.end(), node);
    if (it != list.end()) list.erase(it);
}

void BTCompositeNode::RemoveNode(const std::shared_ptr<BehaviourTreeNode>& node) { RemoveFirst(m_ChildNodes, node); }

bool BTCompositeNode::IsActionNode(const BehaviourTreeNode* node) {
    return dynamic_cast<const BTActionNode*>(node) != nullptr;
}

void BTCompositeNode::Reset() {
    BehaviourTreeNode::Reset();
    for (const auto& child : m_ChildNodes) child->Reset();
}

BTTaskStatus BTCompositeNode::StartChild(const std::shared_ptr<BehaviourTreeNode>& child, bool logInterruption) {
    if (auto action = std::dynamic_pointer_cast<BTActionNode>(child)) {
        const auto current = tree().curRunningBtActionNode();
        // End runs the old action's OnExit before the new action starts. One that has already
        // completed is skipped, so its OnExit is not repeated.
        if (current && current->state() == BTNodeState::Running) current->End();
        if (logInterruption && current) GameDebug::LogShowy("m_BTTree.curRunningActionNode:" + current->key() + "  Exit");
        tree().SetCurRunningBtActionNode(action);
    }
    child->Start();
    return BTTaskStatus::Running;
}
