#pragma once
#include <memory>
#include <string>

#include "game/util/BTActionNode.h"
#include "game/util/BTTreeState.h"
#include "game/util/IBTTreeListener.h"

// A frame-counted behaviour tree, ticked by its owner with the frames that passed. Only one
// action runs at a time: starting another interrupts it. Single-threaded.
class ZBehaviourTree {
public:
    static constexpr int NotSetSign = 0;

    explicit ZBehaviourTree(std::string key) : m_Key(std::move(key)) {}
    virtual ~ZBehaviourTree() = default;
    ZBehaviourTree(const ZBehaviourTree&) = delete;
    ZBehaviourTree& operator=(const ZBehaviourTree&) = delete;

    // One tick; the root's result. A failure inside is logged and counts as Failure.
    BTTaskStatus Update(int frameInterval);
    void Complete(BTTaskStatus state);
    void Restart();
    void Pause();
    void Resume();
    void InputSign(int sign) { m_Sign = sign; }
    void ResetSign() { m_Sign = NotSetSign; }

    const std::string& key() const { return m_Key; }
    int state() const { return m_State; }
    int sign() const { return m_Sign; }
    const std::shared_ptr<BehaviourTreeNode>& rootNode() const { return m_RootNode; }
    void SetRootNode(std::shared_ptr<BehaviourTreeNode> root) { m_RootNode = std::move(root); }
    // The action started last.
    std::shared_ptr<BTActionNode> curRunningBtActionNode() const { return _mCurRunningBtActionNode.lock(); }
    void SetCurRunningBtActionNode(const std::shared_ptr<BTActionNode>& action) { _mCurRunningBtActionNode = action; }

    bool isRestartOnComplete = true;
    // Not owned; it must outlive the tree or be cleared first.
    IBTTreeListener* listener = nullptr;

protected:
    virtual void OnComplete(BTTaskStatus /*state*/) {}
    // Puts every node back to its start.
    virtual void OnRestart();

private:
    std::string m_Key;
    int m_State = BTTreeState::HasNotStart;
    std::shared_ptr<BehaviourTreeNode> m_RootNode;
    std::weak_ptr<BTActionNode> _mCurRunningBtActionNode;
    int m_Sign = NotSetSign;
};
