#pragma once
#include <memory>
#include <string>

#include "game/util/BTNodeState.h"
#include "game/util/BTTaskStatus.h"

class ZBehaviourTree;

// Base of every behaviour-tree node. A node belongs to the tree it was built with, which must
// outlive it (the tree owns its root, composites own their children).
class BehaviourTreeNode {
public:
    explicit BehaviourTreeNode(ZBehaviourTree& tree) : m_ZBehaviourTree(tree) {}
    virtual ~BehaviourTreeNode() = default;
    BehaviourTreeNode(const BehaviourTreeNode&) = delete;
    BehaviourTreeNode& operator=(const BehaviourTreeNode&) = delete;

    const std::string& key() const { return m_Key; }
    void setKey(std::string key) { m_Key = std::move(key); }
    int state() const { return m_State; }
    std::shared_ptr<BehaviourTreeNode> parent() const { return m_Parent.lock(); }
    void SetParent(const std::shared_ptr<BehaviourTreeNode>& parent) { m_Parent = parent; }

    virtual void Start() { m_State = BTNodeState::Running; }
    virtual void Reset() { m_State = BTNodeState::HasNotStart; }
    BTTaskStatus Update(int frameInterval) { return _Update(frameInterval); }

protected:
    virtual BTTaskStatus _Update(int frameInterval) = 0;
    ZBehaviourTree& tree() const { return m_ZBehaviourTree; }

    std::string m_Key;
    int m_State = BTNodeState::HasNotStart;

private:
    ZBehaviourTree& m_ZBehaviourTree;
    std::weak_ptr<BehaviourTreeNode> m_Parent;
};
