/*
 * Drives small behaviour trees tick by tick and checks node states, tree states and listener calls
 * after each Update. Scripted actions and flag conditions stand at the leaves, so a test decides
 * what each tick meets. The tick that starts an action does not yet update it, which is why the
 * update counts run one behind the ticks. By default a tree that completes restarts at once and
 * resets its nodes, so several checks see the state after that reset.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/util/BTConditionNode.h"
#include "game/util/BTWaitNode.h"
#include "game/util/ParallelNode.h"
#include "game/util/SelectorNode.h"
#include "game/util/SequenceNode.h"
#include "game/util/ZBehaviourTree.h"
#include "tests/support/LogCapture.h"

namespace {

using S = BTTaskStatus;

// An action whose result per update is scripted; it counts updates and exits.
class ScriptedAction : public BTActionNode {
public:
    // The script gets the number of the update, counted from 1, and returns its result. Without a
    // script the action stays Running for ever, which keeps a sequence from finishing.
    ScriptedAction(ZBehaviourTree& tree, std::string name, std::function<S(int)> script = {})
        : BTActionNode(tree), script_(std::move(script)) {
        m_Key = std::move(name);
    }
    int updates = 0;
    int exits = 0;

protected:
    S UpdateAction(int) override {
        ++updates;
        return script_ ? script_(updates) : S::Running;
    }
    // Tells a node that was left properly, by completion or interruption, from one that a tree
    // restart merely reset.
    void OnExit() override { ++exits; }

private:
    std::function<S(int)> script_;
};

// Holds a reference to the test's flag, so a test can flip the outcome between ticks; the flag
// must outlive the node.
class FlagCondition : public BTConditionNode {
public:
    FlagCondition(ZBehaviourTree& tree, bool& flag, int sign = -1) : BTConditionNode(tree), flag_(flag), sign_(sign) {}

protected:
    bool MeetCondition() override { return flag_; }
    // Matches one fixed sign, whatever the flag says.
    bool MeedSign(int curSign) override { return curSign == sign_; }

private:
    bool& flag_;
    int sign_;
};

// Counts the tree's notifications, so that a missing or doubled one shows.
struct Listener : IBTTreeListener {
    int starts = 0, completes = 0, restarts = 0, pauses = 0, resumes = 0;
    void OnStart(ZBehaviourTree&) override { ++starts; }
    void OnComplete(ZBehaviourTree&) override { ++completes; }
    void OnRestart(ZBehaviourTree&) override { ++restarts; }
    void OnPause(ZBehaviourTree&) override { ++pauses; }
    void OnResume(ZBehaviourTree&) override { ++resumes; }
};

class BehaviourTreeTest : public ::testing::Test {
protected:
    // Members are built before the constructor body runs, so the listener's address is already
    // valid here.
    BehaviourTreeTest() { tree.listener = &listener; }
    ZBehaviourTree tree{"test"};
    Listener listener;
};

// With no root there is nothing to start: each Update answers Success, the state stays HasNotStart
// and the listener hears nothing.
TEST_F(BehaviourTreeTest, TreeWithoutRootSucceedsSilently) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tree.Update(1), S::Success);
    EXPECT_EQ(listener.starts + listener.completes + listener.restarts, 0);
    EXPECT_EQ(tree.state(), BTTreeState::HasNotStart);
}

TEST_F(BehaviourTreeTest, PauseStopsTicksAndResumeGoesOn) {
    auto seq = std::make_shared<SequenceNode>(tree);
    auto action = std::make_shared<ScriptedAction>(tree, "run");
    seq->AddChildNode(action);
    tree.SetRootNode(seq);
    EXPECT_EQ(tree.Update(1), S::Running); // starts the action
    EXPECT_EQ(listener.starts, 1);
    tree.Pause();
    // A paused tree answers Inactive without reaching the action, so its update count stays 0.
    EXPECT_EQ(tree.Update(1), S::Inactive);
    EXPECT_EQ(action->updates, 0);
    tree.Resume();
    EXPECT_EQ(tree.Update(2), S::Running);
    EXPECT_EQ(action->updates, 1);
    // Update's argument is added as frames: only the 2 of this tick count, not the 1 of the tick
    // that started the action. Resuming does not report a second start.
    EXPECT_EQ(action->curFrame(), 2);
    EXPECT_EQ(listener.starts, 1);
    EXPECT_EQ(listener.pauses, 1);
    EXPECT_EQ(listener.resumes, 1);
}

// The condition is asked again on every tick, even while the action behind it runs. When it turns
// false the sequence fails, the tree completes and restarts within the same Update, and the action
// goes back to HasNotStart.
TEST_F(BehaviourTreeTest, FailingConditionRestartsTreeAndResetsActionWithoutExit) {
    bool go = true;
    auto seq = std::make_shared<SequenceNode>(tree);
    auto action = std::make_shared<ScriptedAction>(tree, "run");
    seq->AddConditionNode(std::make_shared<FlagCondition>(tree, go));
    seq->AddChildNode(action);
    tree.SetRootNode(seq);
    // Conditions and actions share one child list.
    EXPECT_EQ(seq->childs().size(), 2u);
    EXPECT_EQ(tree.Update(1), S::Running);
    EXPECT_EQ(action->state(), BTNodeState::Running);
    EXPECT_EQ(tree.curRunningBtActionNode(), action);
    EXPECT_EQ(tree.Update(1), S::Running);
    go = false;
    // The caller still gets the failed result, although the tree has already restarted and is
    // Running again.
    EXPECT_EQ(tree.Update(1), S::Failure);
    EXPECT_EQ(listener.completes, 1);
    EXPECT_EQ(listener.restarts, 1);
    EXPECT_EQ(tree.state(), BTTreeState::Running);
    EXPECT_EQ(action->state(), BTNodeState::HasNotStart);
    // The reset by a restart skips OnExit, unlike the interruption by a selector in the next test.
    EXPECT_EQ(action->exits, 0);
    EXPECT_EQ(tree.curRunningBtActionNode(), nullptr);
    // Afresh: the condition holds again and the action starts anew.
    go = true;
    EXPECT_EQ(tree.Update(1), S::Running);
    EXPECT_EQ(action->state(), BTNodeState::Running);
}

// The guarded branch comes first and so has priority, but its condition fails at first and the
// selector falls through to the second action. Once the flag is set, a single Update leaves the
// second action and starts the first.
TEST_F(BehaviourTreeTest, HigherPriorityActionInterruptsLowerInTheSameTick) {
    bool go = false;
    auto selector = std::make_shared<SelectorNode>(tree);
    auto guarded = std::make_shared<SequenceNode>(tree);
    auto first = std::make_shared<ScriptedAction>(tree, "first");
    auto second = std::make_shared<ScriptedAction>(tree, "second");
    guarded->AddConditionNode(std::make_shared<FlagCondition>(tree, go));
    guarded->AddChildNode(first);
    selector->AddChildNode(guarded);
    selector->AddChildNode(second);
    tree.SetRootNode(selector);

    EXPECT_EQ(tree.Update(1), S::Running);
    EXPECT_EQ(tree.Update(1), S::Running);
    EXPECT_EQ(second->state(), BTNodeState::Running);
    EXPECT_EQ(second->updates, 1);
    go = true;
    EXPECT_EQ(tree.Update(1), S::Running);
    EXPECT_EQ(second->state(), BTNodeState::HasNotStart);
    // An interrupted action does get its OnExit.
    EXPECT_EQ(second->exits, 1);
    EXPECT_EQ(first->state(), BTNodeState::Running);
    EXPECT_EQ(tree.curRunningBtActionNode(), first);
    EXPECT_EQ(tree.Update(1), S::Running);
    // The switching tick only started it; this is its first update.
    EXPECT_EQ(first->updates, 1);
}

// The sequence visits its finished child again on each tick. By the fourth tick quick has been
// updated three times, but it exited only once, at its second update.
TEST_F(BehaviourTreeTest, CompletedActionCompletesOnceButKeepsUpdating) {
    auto seq = std::make_shared<SequenceNode>(tree);
    auto quick = std::make_shared<ScriptedAction>(tree, "quick", [](int n) { return n >= 2 ? S::Success : S::Running; });
    auto slow = std::make_shared<ScriptedAction>(tree, "slow");
    seq->AddChildNode(quick);
    seq->AddChildNode(slow);
    tree.SetRootNode(seq);
    tree.Update(1); // starts quick
    tree.Update(1); // quick running
    tree.Update(1); // quick succeeds, slow starts
    EXPECT_EQ(quick->state(), BTNodeState::Complete);
    EXPECT_EQ(quick->exits, 1);
    EXPECT_EQ(slow->state(), BTNodeState::Running);
    tree.Update(1);
    EXPECT_EQ(quick->updates, 3);
    EXPECT_EQ(quick->exits, 1);
    EXPECT_EQ(slow->updates, 1);
}

// The starting tick does not count towards the wait. A wait of 3 completes on the third update
// after it, and a wait of 0 still needs one, hence the max with 1.
TEST_F(BehaviourTreeTest, WaitNodeCountsFramesAndClearsTheSign) {
    for (const int wait : {0, 3}) {
        SCOPED_TRACE(wait);
        ZBehaviourTree t("wait");
        int begins = 0, ends = 0;
        auto seq = std::make_shared<SequenceNode>(t);
        auto node = std::make_shared<BTWaitNode>(t, wait, [&] { ++begins; }, [&] { ++ends; });
        seq->AddChildNode(node);
        // Never finishes, so the sequence stays Running. Otherwise the tree would restart and
        // reset the wait node before its Complete state could be seen.
        seq->AddChildNode(std::make_shared<ScriptedAction>(t, "after"));
        t.SetRootNode(seq);
        EXPECT_EQ(node->key(), "WaitNode");
        // Any sign will do here; the point is that it is gone once the wait has ended.
        t.InputSign(9);
        t.Update(1); // starts the wait
        EXPECT_EQ(begins, 1);
        int updates = 0;
        // The limit of 10 keeps a wait that never completes from hanging the test.
        while (node->state() != BTNodeState::Complete && updates < 10) {
            t.Update(1);
            ++updates;
        }
        EXPECT_EQ(updates, std::max(wait, 1));
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(t.sign(), ZBehaviourTree::NotSetSign);
    }
}

// The flag is false throughout, so the success on the second tick can come only from the matching
// sign 4. On the first tick no sign is set and the false flag makes the sequence fail.
TEST_F(BehaviourTreeTest, ConditionsAskTheSignFirst) {
    bool never = false;
    auto seq = std::make_shared<SequenceNode>(tree);
    auto condition = std::make_shared<FlagCondition>(tree, never, 4);
    seq->AddConditionNode(condition);
    tree.SetRootNode(seq);
    EXPECT_EQ(tree.Update(1), S::Failure);
    EXPECT_FALSE(condition->meedCondition);
    tree.InputSign(4);
    EXPECT_EQ(tree.Update(1), S::Success); // no other children: the sequence succeeds
    EXPECT_TRUE(condition->firstTime); // the restart put it back
    seq->RemoveConditionNode(condition);
    EXPECT_TRUE(seq->childs().empty());
}

// A ParallelNode without children fails inside the tick. The tree logs that once, answers Failure
// and restarts as after any other failure.
TEST_F(BehaviourTreeTest, FailureInsideATickIsLoggedAndCountsAsFailure) {
    vr::test::LogCapture log;
    tree.SetRootNode(std::make_shared<ParallelNode>(tree));
    EXPECT_EQ(tree.Update(1), S::Failure);
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(listener.restarts, 1);
}

// The first tick starts the action and the second completes it. The third repeats the stored
// result without touching the action, so its count stays at 1.
TEST_F(BehaviourTreeTest, WithoutRestartTheTreeStaysComplete) {
    tree.isRestartOnComplete = false;
    auto seq = std::make_shared<SequenceNode>(tree);
    auto action = std::make_shared<ScriptedAction>(tree, "once", [](int) { return S::Success; });
    seq->AddChildNode(action);
    tree.SetRootNode(seq);
    tree.Update(1);
    EXPECT_EQ(tree.Update(1), S::Success);
    EXPECT_EQ(tree.state(), BTTreeState::Complete);
    EXPECT_EQ(tree.Update(1), S::Success);
    EXPECT_EQ(action->updates, 1);
    EXPECT_EQ(listener.restarts, 0);
}

// Names exist for 0 to 2; a number on either side of that range gives "Unknown" and no bad read.
TEST(BTNodeState, Names) {
    EXPECT_STREQ(BTNodeState::GetStateName(0), "HasNotStart");
    EXPECT_STREQ(BTNodeState::GetStateName(2), "Complete");
    EXPECT_STREQ(BTNodeState::GetStateName(3), "Unknown");
    EXPECT_STREQ(BTNodeState::GetStateName(-1), "Unknown");
}

// A wait node counts as an action, a selector does not, and null is answered with false.
TEST(BTCompositeNode, IsActionNode) {
    ZBehaviourTree tree("t");
    ScriptedAction action(tree, "a");
    SelectorNode selector(tree);
    BTWaitNode wait(tree, 1);
    EXPECT_TRUE(BTCompositeNode::IsActionNode(&action));
    EXPECT_TRUE(BTCompositeNode::IsActionNode(&wait));
    EXPECT_FALSE(BTCompositeNode::IsActionNode(&selector));
    EXPECT_FALSE(BTCompositeNode::IsActionNode(nullptr));
}

} // namespace
