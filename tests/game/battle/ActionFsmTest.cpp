/*
 * Tests a state machine on two levels: the bare controller with scripted states, and a character's
 * action machine in a battle. Probe states write their hooks to a shared list, so a test can
 * compare the exact order of update, exit and enter within a step. A state is left through a
 * condition that holds, or through a number given to InputSign, which waits until a transition
 * uses it. In the second half an engine frame normally runs before the machine's step, because
 * actions age by the battle clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/battle/ActionStateAttack.h"
#include "game/battle/ActionStateByHit.h"
#include "game/battle/ActionStateDie.h"
#include "game/battle/ActionStateIdle.h"
#include "game/battle/Any2AttackTransition.h"
#include "game/battle/Any2ByHitTransition.h"
#include "game/battle/Any2DieTransition.h"
#include "game/battle/AnyState.h"
#include "game/battle/BattleController.h"
#include "game/battle/Die2IdleTransition.h"
#include "game/battle/FSMController.h"
#include "game/battle/FSMState.h"
#include "game/battle/FSMTransition.h"
#include "game/battle/PlayerActionFSM.h"
#include "game/battle/ProgressActionTransition.h"
#include "game/battle/RoleEntity.h"
#include "game/role/ZRoleCtrl.h"
#include "game/battle/SignTransition.h"
#include "tests/support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;

// ---- The plain machine ----

// A state that records its hooks; it may throw from one of them.
class Probe : public FSMState {
public:
    // Keeps a reference to the list, which therefore has to outlive the probe. In Machine it is
    // declared before the controller and so destroyed after it.
    Probe(FSMController& c, int id, Calls& calls) : FSMState(c), m_Id(id), m_Calls(calls) {}
    int stateId() const override { return m_Id; }
    // Records before it throws, so a failing hook still leaves its line in the list.
    void OnEnter(FSMState* pre) override {
        record("enter", pre);
        if (throwOnEnter) throw std::runtime_error("enter failed");
        if (onEnter) onEnter();
    }
    void Update(float) override {
        record("update", nullptr);
        if (onUpdate) onUpdate();
    }
    void OnExit(FSMState* next) override {
        record("exit", next);
        if (throwOnExit) throw std::runtime_error("exit failed");
    }

    bool throwOnEnter = false, throwOnExit = false;
    std::function<void()> onUpdate, onEnter;

private:
    // Gives lines such as "exit 1 (3)", state 1 left for state 3. A first entry has no other state
    // and reads "enter 1".
    void record(const char* hook, FSMState* other) {
        std::string line = std::string(hook) + " " + std::to_string(m_Id);
        if (other) line += " (" + std::to_string(other->stateId()) + ")";
        m_Calls.push_back(line);
    }
    int m_Id;
    Calls& m_Calls;
};

// Meets its condition while `holds` is set.
class Flag : public FSMTransition {
public:
    // Holds a reference and not a copy: a test can flip its own bool after adding the transition,
    // but the bool has to live while the machine is stepped.
    Flag(FSMState* to, const bool& holds) : FSMTransition(to), m_Holds(holds) {}
    bool Meet() const override { return m_Holds; }

private:
    const bool& m_Holds;
};

class Machine : public ::testing::Test {
protected:
    Probe* state(int id) { return fsm.CreateState<Probe>(id, calls); }
    Calls step() {
        calls.clear();
        fsm.Update(1 / 60.f);
        return calls;
    }

    Calls calls;
    FSMController fsm;
};

// Without a default the state created first is entered; a default set to the second state wins
// over that order.
TEST_F(Machine, FirstStepEntersTheDefaultElseTheFirstState) {
    EXPECT_EQ(step(), Calls{}); // no states: nothing
    Probe* first = state(1);
    Probe* second = state(2);
    FSMController other;
    other.CreateState<Probe>(7, calls);
    EXPECT_EQ(step(), (Calls{"enter 1"}));
    EXPECT_EQ(fsm.curState(), first);

    FSMController withDefault;
    withDefault.CreateState<Probe>(1, calls);
    Probe* chosen = withDefault.CreateState<Probe>(2, calls);
    withDefault.SetDefaultState(chosen);
    calls.clear();
    withDefault.Update(0.f);
    EXPECT_EQ(calls, (Calls{"enter 2"})); // the entering step runs no update
    (void)second;
}

// The run condition holds from the start and was added first, yet the sign is taken. The first
// step only enters idle and follows no transition, or the second would not begin with "update 1".
TEST_F(Machine, SignTransitionWinsOverConditionsAndClearsTheSign) {
    Probe* idle = state(1);
    Probe* attack = state(3);
    Probe* run = state(2);
    bool moving = true;
    idle->AddTransition(std::make_shared<Flag>(run, moving));
    idle->AddTransition(std::make_shared<SignTransition>(3, attack));
    step();
    fsm.InputSign(3);
    EXPECT_EQ(step(), (Calls{"update 1", "exit 1 (3)", "enter 3 (1)"}));
    EXPECT_EQ(fsm.sign(), FSMController::SignNone);
}

// The transition matches but leads to the state already current, so no exit or enter runs. The
// sign must still go, or it would match again on later steps.
TEST_F(Machine, SignLeadingToTheCurrentStateIsClearedWithoutReentry) {
    Probe* idle = state(1);
    idle->AddTransition(std::make_shared<SignTransition>(1, idle));
    step();
    fsm.InputSign(1);
    EXPECT_EQ(step(), (Calls{"update 1"}));
    EXPECT_EQ(fsm.sign(), FSMController::SignNone);
}

// Busy has no transition for sign 3, and an unmatched sign is kept, not dropped. One step makes
// one switch here: busy to idle by condition, then idle to attack by sign.
TEST_F(Machine, UnmatchedSignStaysPendingAcrossSteps) {
    Probe* idle = state(1);
    Probe* attack = state(3);
    Probe* busy = state(8);
    bool done = false;
    busy->AddTransition(std::make_shared<Flag>(idle, done));
    idle->AddTransition(std::make_shared<SignTransition>(3, attack));
    fsm.SetDefaultState(busy);
    step();
    fsm.InputSign(3);
    step();
    step();
    EXPECT_EQ(fsm.sign(), 3);
    done = true;
    step(); // back to idle by condition; the sign waits for idle's own step
    EXPECT_EQ(fsm.curState(), idle);
    EXPECT_EQ(step(), (Calls{"update 1", "exit 1 (3)", "enter 3 (1)"}));
}

// The first transition to a is not met, so b is taken, although a later transition to a holds as
// well.
TEST_F(Machine, FirstMetConditionInOrderAddedIsTaken) {
    Probe* idle = state(1);
    Probe* a = state(2);
    Probe* b = state(3);
    bool no = false, yes = true;
    idle->AddTransition(std::make_shared<Flag>(a, no));
    idle->AddTransition(std::make_shared<Flag>(b, yes));
    idle->AddTransition(std::make_shared<Flag>(a, yes));
    step();
    step();
    EXPECT_EQ(fsm.curState(), b);
}

// The log lines follow the calls: a null target, a state of another machine, an Init with neither
// end, and adding a transition that has no target.
TEST_F(Machine, RefusedSwitchesAndTransitions) {
    Probe* idle = state(1);
    step();
    FSMController other;
    Probe* foreign = other.CreateState<Probe>(9, calls);
    vr::test::LogCapture log;
    fsm.SetCurState(nullptr);
    fsm.SetCurState(foreign);
    auto bare = std::make_shared<FSMTransition>();
    bare->Init(nullptr, nullptr);
    EXPECT_EQ(idle->AddTransition(bare), nullptr);
    EXPECT_EQ(log.errors(), (Calls{"DoTransition targetState == null ", "cannot find state:9",
                                   "fromState == null && toState == null", "toState == null"}));
    EXPECT_EQ(fsm.curState(), idle);
    EXPECT_TRUE(idle->transitions().empty());
}

// A throwing exit must not keep the next state from being entered, and a throwing enter must not
// undo the switch or leave the sign pending. Exit fails first, so index 1 is the enter error.
TEST_F(Machine, ThrowingHooksStillCompleteTheSwitch) {
    Probe* idle = state(1);
    Probe* attack = state(3);
    idle->AddTransition(std::make_shared<SignTransition>(3, attack));
    step();
    idle->throwOnExit = true;
    attack->throwOnEnter = true;
    fsm.InputSign(3);
    vr::test::LogCapture log;
    EXPECT_EQ(step(), (Calls{"update 1", "exit 1 (3)", "enter 3 (1)"}));
    EXPECT_EQ(fsm.curState(), attack);
    EXPECT_EQ(fsm.sign(), FSMController::SignNone);
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors()[1].find("enter failed"), std::string::npos);
}

// The condition to state 2 is met, but after the delete it must not be followed, so the step ends
// with "update 1" alone. Pointers from before a delete are not used again; the second half creates
// new states.
TEST_F(Machine, DeleteDropsEveryStateEvenFromInsideAStep) {
    Probe* idle = state(1);
    Probe* next = state(2);
    bool always = true;
    idle->AddTransition(std::make_shared<Flag>(next, always));
    step();
    // The lambda is stored in the probe, so freeing the probe at once would destroy the function
    // while it runs.
    idle->onUpdate = [&] { fsm.Delete(); }; // the state goes while its own hook runs
    EXPECT_EQ(step(), (Calls{"update 1"}));
    EXPECT_EQ(fsm.curState(), nullptr);
    EXPECT_EQ(fsm.defaultState(), nullptr);
    EXPECT_TRUE(fsm.allStates().empty());
    EXPECT_EQ(step(), Calls{});

    Probe* rest = state(1);
    Probe* doomed = state(2);
    fsm.SetCurState(rest);
    // The delete comes while SetCurState is still at work, which must not leave the entered state
    // as current afterwards.
    doomed->onEnter = [&] { fsm.Delete(); }; // from a switch made outside any step
    fsm.SetCurState(doomed);
    EXPECT_EQ(fsm.curState(), nullptr);
    EXPECT_TRUE(fsm.allStates().empty());
}


// ---- The action machine of a character ----

class TestRole : public RoleEntity {
    VR_COMPONENT(TestRole, RoleEntity)
public:
    // Counts, then lets the base do its work. A hit reaction calls this on entry, so the count
    // shows how often one began.
    void StopMove() override {
        ++stops;
        RoleEntity::StopMove();
    }
    int stops = 0;
};
VR_REGISTER_COMPONENT(TestRole);

// An attack that counts its hits.
class CountingAttack : public ActionStateAttack {
public:
    using ActionStateAttack::ActionStateAttack;
    void OnExecute() override { ++executions; }
    int executions = 0;
};

// A state that notes which action was left in the step it is current in.
class Watcher : public ActionState {
public:
    using ActionState::ActionState;
    int stateId() const override { return 42; }
    // Read during the step, because the action just left is forgotten once the step ends.
    void LateUpdate(float) override { seenPre = actionFSM()->preAction(); }
    ActionState* seenPre = nullptr;
};

// Adds nothing to its base; it tells a lookup by exact class from one that also accepts
// subclasses.
class SubIdle : public ActionStateIdle {
public:
    using ActionStateIdle::ActionStateIdle;
};

class ActionMachine : public ::testing::Test {
protected:
    void SetUp() override {
        controller = vr::SceneObject::create("Battle")->addComponent<BattleController>();
        // Without this the battle clock stays at 0 and actions make no progress.
        controller->GameStart();
        Build(vr::SceneObject::create("Role", &controller->transform()));
    }
    // The enemy's machine of a character on `body`: idle, attack on sign 3, and from any
    // state hit reaction on sign 4 and death.
    void Build(vr::SceneObject* body) {
        role = body->addComponent<TestRole>();
        // A second call replaces the machine from SetUp and its states, so the state pointers
        // below are all set again.
        fsm = std::make_unique<PlayerActionFSM>(controller, role);
        idle = fsm->CreateState<ActionStateIdle>();
        attack = fsm->CreateState<CountingAttack>();
        byHit = fsm->CreateState<ActionStateByHit>();
        die = fsm->CreateState<ActionStateDie>();
        // These transitions apply whichever action is current. Death is added first, but a pending
        // hit sign still goes before it.
        fsm->anyState()->AddTransition(std::make_shared<Any2DieTransition>(die));
        fsm->anyState()->AddTransition(std::make_shared<Any2ByHitTransition>(byHit));
        idle->AddTransition(std::make_shared<Any2AttackTransition>(attack));
        attack->AddTransition(std::make_shared<ProgressActionTransition>(attack, idle));
        byHit->AddTransition(std::make_shared<ProgressActionTransition>(byHit, idle));
        die->AddTransition(std::make_shared<Die2IdleTransition>(die, idle));
        fsm->SetDefaultState(idle);
        step(); // enters idle
    }
    // One engine frame, then the machine's step, as the character's per-frame hook does.
    void step() {
        engine.frame();
        fsm->Update(vr::Time::deltaTime());
    }
    // Ends at the first step where the battle clock has moved on by at least the given time, so it
    // can run over by part of a frame. With a clock that stands still it would not end.
    void stepFor(float seconds) {
        for (float start = controller->time(); controller->time() - start < seconds;) step();
    }
    int current() const { return fsm->curState() ? fsm->curState()->stateId() : 0; }

    // Declared before the machine and so destroyed after it; the machine refers to a controller
    // and a role that live in the scene.
    vr::Engine engine;
    BattleController* controller = nullptr;
    TestRole* role = nullptr;
    std::unique_ptr<PlayerActionFSM> fsm;
    ActionStateIdle* idle = nullptr;
    CountingAttack* attack = nullptr;
    ActionStateByHit* byHit = nullptr;
    ActionStateDie* die = nullptr;
};

// The any state comes with the machine and is its first state, ahead of idle. That is why Build
// has to set a default.
TEST_F(ActionMachine, WithoutDefaultTheFirstStepEntersTheAnyState) {
    PlayerActionFSM bare(controller, role);
    bare.CreateState<ActionStateIdle>();
    bare.Update(0.f);
    EXPECT_EQ(bare.curState(), bare.anyState());
    EXPECT_EQ(bare.curState()->stateId(), AnyState::Id);
}

// The two waits together exceed the action's length, so the attack has hit, ended and gone back to
// idle.
TEST_F(ActionMachine, AttackSignSwitchesInTheSameStepAndIsClearedOnEntry) {
    fsm->InputSign(ActionStateType::attack);
    step();
    EXPECT_EQ(current(), ActionStateType::attack);
    EXPECT_EQ(fsm->sign(), FSMController::SignNone);
    stepFor(ActionStateAttack::execuateTime);
    EXPECT_EQ(attack->executions, 1);
    stepFor(ActionStateAttack::normalActionTime);
    EXPECT_EQ(current(), ActionStateType::idle);
    EXPECT_EQ(attack->executions, 1); // once per entry
}

// A second hit neither restarts the reaction nor gets lost, unlike the plain machine's sign for
// its current state, which is cleared. When the first reaction ends, one step goes from byHit
// through idle to byHit, so idle is never seen between steps.
TEST_F(ActionMachine, HitDuringAHitWaitsAndTakesOverWhenTheFirstEnds) {
    fsm->InputSign(ActionStateType::byHit);
    step();
    ASSERT_EQ(current(), ActionStateType::byHit);
    EXPECT_EQ(role->stops, 1);
    const float firstEntry = byHit->beginTime();
    fsm->InputSign(ActionStateType::byHit);
    step();
    EXPECT_EQ(byHit->beginTime(), firstEntry); // not entered again
    EXPECT_EQ(fsm->sign(), ActionStateType::byHit);
    // The step in which the first reaction ends goes through idle straight into the next one.
    while (byHit->beginTime() == firstEntry) {
        ASSERT_LT(controller->time() - firstEntry, 1.f) << "never re-entered";
        step();
        EXPECT_EQ(current(), ActionStateType::byHit);
    }
    EXPECT_GE(controller->time() - firstEntry, ActionStateByHit::byHitTime);
    EXPECT_EQ(role->stops, 2);
    EXPECT_EQ(fsm->sign(), FSMController::SignNone);
}

// 0 s of 0 s have passed on entry, so the action is finished at once, but the entering step takes
// no transition. The second Update leaves it, with the hit executed once although no time went by.
TEST_F(ActionMachine, ZeroLengthActionEndsInTheFirstStepAfterEntry) {
    PlayerActionFSM quick(controller, role);
    ActionStateIdle* rest = quick.CreateState<ActionStateIdle>();
    auto* instant = quick.CreateState<CountingAttack>(0.f, 0.f);
    instant->AddTransition(std::make_shared<ProgressActionTransition>(instant, rest));
    quick.SetDefaultState(instant);
    quick.Update(0.f);
    EXPECT_TRUE(instant->finished());
    EXPECT_EQ(quick.curState(), instant);
    quick.Update(0.f);
    EXPECT_EQ(quick.curState(), rest);
    EXPECT_EQ(instant->executions, 1);
}

// Sign 0 stands for dying straight from idle. Revive brings the role back from the previous round,
// so the machine returns to idle before the next death.
TEST_F(ActionMachine, DeathTakesOverFromAnyActionInThatStep) {
    for (int sign : {0, ActionStateType::attack, ActionStateType::byHit}) {
        SCOPED_TRACE(sign);
        role->Revive(vr::Vector3(0));
        step();
        ASSERT_EQ(current(), ActionStateType::idle);
        if (sign) {
            fsm->InputSign(sign);
            step();
            ASSERT_EQ(current(), sign);
        }
        role->ReceiveDeadlyDamage(nullptr);
        step();
        EXPECT_EQ(current(), ActionStateType::die);
    }
}

// The sign is taken before the death condition. The hit reaction need not end first: one step
// later death cuts it short.
TEST_F(ActionMachine, PendingAnySignGoesBeforeDeathWhichFollowsNextStep) {
    role->ReceiveDeadlyDamage(nullptr);
    fsm->InputSign(ActionStateType::byHit);
    step();
    EXPECT_EQ(current(), ActionStateType::byHit);
    step();
    EXPECT_EQ(current(), ActionStateType::die);
}

TEST_F(ActionMachine, DeathIsNotedAsAWarningAndRevivalLeadsBackToIdle) {
    vr::test::LogCapture log;
    role->ReceiveDeadlyDamage(nullptr);
    step();
    ASSERT_EQ(current(), ActionStateType::die);
    EXPECT_TRUE(log.errors().empty());
    ASSERT_EQ(log.all().size(), 1u);
    // With position 0, rfind can match only at the start, so this checks the prefix and leaves the
    // rest of the line open.
    EXPECT_EQ(log.all()[0].rfind("进入死亡状态  :", 0), 0u);
    role->Revive(vr::Vector3(0));
    step();
    EXPECT_EQ(current(), ActionStateType::idle);
}

TEST_F(ActionMachine, ActionsDriveTheModel) {
    vr::SceneObject* body = vr::SceneObject::create("Modelled", &controller->transform());
    vr::SceneObject* model = vr::SceneObject::create("Model", &body->transform());
    auto* animator = model->addComponent<vr::Animator>();
    // The layer has one state and no transitions, so nothing there uses up a trigger before the
    // test reads it.
    animator->setController(vr::AnimatorController::fromText(R"({"parameters": [
        {"name": "State", "type": "int"}, {"name": "LightAttack", "type": "trigger"},
        {"name": "Hurt", "type": "trigger"}], "layers": [{"name": "Base", "default": "Idle",
        "states": [{"name": "Idle"}]}]})",
                                                             "role.controller"));
    model->addComponent<ZRoleCtrl>();
    // The model has to be complete by now, because Build already enters idle, which sets State to
    // 1.
    Build(body);
    EXPECT_EQ(animator->getInteger("State"), 1);
    fsm->InputSign(ActionStateType::attack);
    step();
    EXPECT_TRUE(animator->getBool("LightAttack"));
    stepFor(ActionStateAttack::normalActionTime + 0.05f);
    ASSERT_EQ(current(), ActionStateType::idle);
    fsm->InputSign(ActionStateType::byHit);
    step();
    EXPECT_TRUE(animator->getBool("Hurt"));
    role->ReceiveDeadlyDamage(nullptr);
    step();
    EXPECT_EQ(animator->getInteger("State"), 5);
}

// A subclass does not answer a query for its base; once both exist, each query finds its own.
// Delete removes the any state too.
TEST_F(ActionMachine, GetActionMatchesTheExactClass) {
    PlayerActionFSM machine(controller, role);
    SubIdle* sub = machine.CreateState<SubIdle>();
    EXPECT_EQ(machine.GetAction<ActionStateIdle>(), nullptr);
    EXPECT_EQ(machine.GetAction<SubIdle>(), sub);
    ActionStateIdle* base = machine.CreateState<ActionStateIdle>();
    EXPECT_EQ(machine.GetAction<ActionStateIdle>(), base);
    EXPECT_EQ(machine.GetAction<AnyState>(), machine.anyState());
    machine.Delete();
    EXPECT_EQ(machine.GetAction<SubIdle>(), nullptr);
    EXPECT_EQ(machine.anyState(), nullptr);
    machine.Update(0.f); // nothing left to step
}

// One machine has a battle that was never started, the other has none. Update gets a frame time
// sixty times, yet progress stays 0, because age comes from the battle clock and not from that
// argument.
TEST_F(ActionMachine, ActionsDoNotAgeOutsideARunningBattle) {
    vr::SceneObject* notStarted = vr::SceneObject::create("Later");
    PlayerActionFSM waiting(notStarted->addComponent<BattleController>(), role);
    PlayerActionFSM outside({}, role);
    for (PlayerActionFSM* machine : {&waiting, &outside}) {
        auto* swing = machine->CreateState<CountingAttack>();
        machine->SetDefaultState(swing);
        for (int i = 0; i < 60; ++i) {
            engine.frame();
            machine->Update(vr::Time::deltaTime());
        }
        EXPECT_EQ(machine->battleTime(), 0.f);
        EXPECT_EQ(swing->progress(), 0.f);
        EXPECT_EQ(swing->executions, 0);
    }
}

// The step that enters the watcher also runs its LateUpdate, where idle still counts as the action
// just left.
TEST_F(ActionMachine, LeftActionIsKnownUntilTheStepEnds) {
    Watcher* watcher = fsm->CreateState<Watcher>();
    idle->AddTransition(std::make_shared<SignTransition>(42, watcher));
    fsm->InputSign(42);
    step();
    EXPECT_EQ(watcher->seenPre, idle);
    EXPECT_EQ(fsm->preAction(), nullptr);
    step();
    EXPECT_EQ(watcher->seenPre, nullptr);
}

// The count scales by fps / 30, so 10 frames at 60 fps become 20. 3 frames at 45 fps give 4.5 and
// come out as 4: a half is not rounded up.
TEST(ActionStateFrames, RealFrameCountScalesFromThirtyFrames) {
    struct Case {
        int frames, fps, expected;
    };
    for (Case c : {Case{10, 30, 10}, Case{10, 60, 20}, Case{3, 45, 4}, Case{0, 60, 0}})
        EXPECT_EQ(ActionState::GetRealFrameCount(c.frames, c.fps), c.expected) << c.frames << "@" << c.fps;
}

} // namespace
