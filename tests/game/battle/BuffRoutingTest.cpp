/*
 * Exercises the code that turns a character's state and buffs into enter, process and exit calls,
 * from the routing alone up to damage numbers in a running battle. Recording processors append
 * each call to a shared list, so the tests compare whole sequences and not just counts. The buff
 * list tests then check stepping, expiry and additions made while a step is running. The last
 * group joins these parts: each frame advances the engine, steps the buffs and only then routes
 * them to the processor that shows the numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/battle/BattleBuff.h"
#include "game/battle/BattleBuffDamage.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleDamageProcessor.h"
#include "game/battle/BattleBuffList.h"
#include "game/battle/MultiStateRouting.h"
#include "game/battle/RoleEntity.h"
#include "game/battle/StateRouting.h"
#include "game/util/GameDebug.h"
#include "tests/support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;

// ---- State routing ----

struct Presented {
    Calls calls;
};

class RecordingState : public StateProcessor<Presented> {
public:
    explicit RecordingState(int id) : m_Id(std::to_string(id)) {}
    void OnEnter(Presented& p, const std::any&) override { p.calls.push_back("enter " + m_Id); }
    void ActionProcess(Presented& p, const std::any&) override { p.calls.push_back("process " + m_Id); }
    void OnExit(Presented& p, const std::any&) override { p.calls.push_back("exit " + m_Id); }

private:
    std::string m_Id;
};

// The repeated 1 is processed without a second enter. On the change to 3 the old state's exit
// comes last, so for a moment both states are active and an exit must not undo what the new state
// has just set up.
TEST(StateRouting, NewStateEntersAndProcessesBeforeTheOldOneExits) {
    StateRouting<Presented> routing;
    routing.AddStateProcessor(1, std::make_unique<RecordingState>(1));
    routing.AddStateProcessor(3, std::make_unique<RecordingState>(3));
    Presented p;
    for (int id : {1, 1, 3}) routing.StateProcess(p, id);
    EXPECT_EQ(p.calls, (Calls{"enter 1", "process 1", "process 1", "enter 3", "process 3", "exit 1"}));
    EXPECT_EQ(routing.preState(), 3);
}

TEST(StateRouting, UnknownStateIsReportedAndRoutesNothing) {
    StateRouting<Presented> routing;
    routing.AddStateProcessor(1, std::make_unique<RecordingState>(1));
    routing.AddStateProcessor(1, std::make_unique<RecordingState>(99)); // ignored: first stays
    Presented p;
    routing.StateProcess(p, 1);
    // The capture starts after the setup, so the list compared below holds only what the unknown
    // id 7 logs.
    vr::test::LogCapture log;
    routing.StateProcess(p, 7);
    EXPECT_EQ(log.errors(), (Calls{"not ContainsKey:7"}));
    // The failed request must leave the remembered state at 1; otherwise the next request for 1
    // would enter it again.
    EXPECT_EQ(routing.preState(), 1);
    routing.StateProcess(p, 1); // still the same state: no second enter
    EXPECT_EQ(p.calls, (Calls{"enter 1", "process 1", "process 1"}));
}

// ---- Buff routing ----

class TestBuff : public BattleBuff {
public:
    // The parameter hides the member of the same name, so the move takes from the parameter. The
    // base gets value-initialised arguments, so these buffs belong to no battle.
    explicit TestBuff(std::string tag) : BattleBuff({}, {}), tag(std::move(tag)) {}
    bool expired() const override { return dead; }
    void Start() override { ++starts; }
    void OnExpired() override {
        ++expiries;
        if (onExpired) onExpired();
    }
    // The counter rises before the hook runs, so an update that throws is still counted.
    void Update() override {
        BattleBuff::Update();
        ++updates;
        if (onUpdate) onUpdate();
    }

    std::string tag;
    bool dead = false;
    int starts = 0, updates = 0, expiries = 0;
    std::function<void()> onUpdate, onExpired;
};
// These add nothing but a distinct type. Routing looks a processor up by the exact class, so the
// type alone decides where a buff goes.
struct BuffA : TestBuff {
    using TestBuff::TestBuff;
};
struct BuffB : TestBuff {
    using TestBuff::TestBuff;
};
struct BuffUnrouted : TestBuff {
    using TestBuff::TestBuff;
};
struct BuffSubA : BuffA {
    using BuffA::BuffA;
};

class RecordingBuffs : public MultiStateProcessor<BattleBuff> {
public:
    explicit RecordingBuffs(Calls& calls) : m_Calls(calls) {}
    void OnEnter(BattleBuff& b) override { m_Calls.push_back("enter " + tag(b)); }
    void BuffProcess(BattleBuff& b) override { m_Calls.push_back("process " + tag(b)); }
    void OnExit(BattleBuff& b) override { m_Calls.push_back("exit " + tag(b)); }

private:
    // The cast is unchecked, so this processor may only be registered for classes derived from
    // TestBuff.
    static const std::string& tag(BattleBuff& b) { return static_cast<TestBuff&>(b).tag; }
    Calls& m_Calls;
};

class BuffRouting : public ::testing::Test {
protected:
    // Both processors write to the same list, which keeps the order of calls across classes
    // visible.
    BuffRouting() {
        routing.AddProcessor<BuffA>(std::make_unique<RecordingBuffs>(calls));
        routing.AddProcessor<BuffB>(std::make_unique<RecordingBuffs>(calls));
    }
    // Clearing first makes the result cover this one frame only, while the routing keeps what it
    // showed in earlier frames. The returned copy is unaffected by the next call.
    Calls route(const BattleBuffList::Items& list) {
        calls.clear();
        routing.Process(list);
        return calls;
    }
    template <class T>
    static std::shared_ptr<BattleBuff> make(const char* tag) {
        return std::make_shared<T>(tag);
    }

    // Declared before the routing and so destroyed after it, because the processors hold a
    // reference to this list.
    Calls calls;
    MultiStateRouting<BattleBuff> routing;
};

TEST_F(BuffRouting, EntersOnceProcessesEveryFrameExitsWhenGone) {
    auto a = make<BuffA>("a");
    auto b = make<BuffB>("b");
    EXPECT_EQ(route({a}), (Calls{"enter a", "process a"}));
    EXPECT_EQ(route({a, b}), (Calls{"process a", "enter b", "process b"}));
    // Exits come after the whole current list has been processed, so b is processed before a
    // exits.
    EXPECT_EQ(route({b}), (Calls{"process b", "exit a"}));
    EXPECT_EQ(route({}), (Calls{"exit b"}));
    EXPECT_EQ(route({}), Calls{});
}

TEST_F(BuffRouting, MatchesByClassSoASameClassReplacementGetsNoEnter) {
    auto first = make<BuffA>("a1");
    auto second = make<BuffA>("a2");
    auto third = make<BuffA>("a3");
    route({first});
    // The first expired and a new one of its class came in the same frame: it just continues.
    EXPECT_EQ(route({second}), (Calls{"process a2"}));
    // Two of a class where one was: one enter. Back to one: one exit, given to what is left
    // over after matching, which here is the buff that stays.
    EXPECT_EQ(route({second, third}), (Calls{"process a2", "enter a3", "process a3"}));
    // The one current buff is paired with the earlier entry for a2, which leaves the entry for a3
    // over. So a3 is processed and exited in the same frame; a processor cannot take an exit to
    // mean that this very object is gone.
    EXPECT_EQ(route({third}), (Calls{"process a3", "exit a3"}));
}

// The first buff's enter must not count as an earlier match for the second, or a2 would be
// processed without ever being entered.
TEST_F(BuffRouting, TwoNewBuffsOfOneClassInOneFrameAreBothEntered) {
    EXPECT_EQ(route({make<BuffA>("a1"), make<BuffA>("a2")}),
              (Calls{"enter a1", "process a1", "enter a2", "process a2"}));
}

TEST_F(BuffRouting, KeyIsTheExactClass) {
    // A subclass of a routed class has no processor of its own: routing stops at it.
    auto a = make<BuffA>("a");
    // The buff b has a processor but stands after the subclass, so it gets no call at all.
    EXPECT_EQ(route({a, make<BuffSubA>("sub"), make<BuffB>("b")}), (Calls{"enter a", "process a"}));
}

TEST_F(BuffRouting, StopAtAnUnroutedClassLeavesWhatIsShownAsShown) {
    auto live = make<BuffA>("live");
    auto fresh = make<BuffB>("fresh");
    auto unrouted = make<BuffUnrouted>("x");
    route({live});
    // The stop comes after a continuing and a newly entered buff; nothing exits.
    EXPECT_EQ(route({live, fresh, unrouted}), (Calls{"process live", "enter fresh", "process fresh"}));
    // The two are live and fresh; the unrouted buff is not remembered. Had fresh been left out,
    // the next frame would enter it a second time.
    ASSERT_EQ(routing.preBuffs().size(), 2u);
    // Neither is entered again, in a stopped frame or a whole one.
    EXPECT_EQ(route({live, fresh, unrouted}), (Calls{"process live", "process fresh"}));
    EXPECT_EQ(route({live, fresh}), (Calls{"process live", "process fresh"}));
    EXPECT_EQ(route({}), (Calls{"exit live", "exit fresh"}));
}

TEST_F(BuffRouting, StopKeepsAnOldBuffForItsExitLater) {
    auto a = make<BuffA>("a");
    auto b = make<BuffB>("b");
    route({a, b});
    // b's turn never came: it is neither processed nor exited, and still shown.
    EXPECT_EQ(route({a, make<BuffUnrouted>("x")}), (Calls{"process a"}));
    // A complete pass finally compares b with the current list and gives it the exit that the
    // stopped pass withheld.
    EXPECT_EQ(route({a}), (Calls{"process a", "exit b"}));
}

TEST_F(BuffRouting, ThrowingProcessorDoesNotStopTheOthers) {
    struct Throwing : MultiStateProcessor<BattleBuff> {
        void BuffProcess(BattleBuff&) override { throw std::runtime_error("broken effect"); }
    };
    // This gives BuffUnrouted a processor for this test only, since each test builds its own
    // routing. The throwing buff is placed first, so the call for a proves that routing went on
    // past the exception.
    routing.AddProcessor<BuffUnrouted>(std::make_unique<Throwing>());
    vr::test::LogCapture log;
    EXPECT_EQ(route({make<BuffUnrouted>("x"), make<BuffA>("a")}), (Calls{"enter a", "process a"}));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("broken effect"), std::string::npos);
}

TEST_F(BuffRouting, ProcessorMayAddToTheListItRoutes) {
    BattleBuffList list;
    struct Adding : MultiStateProcessor<BattleBuff> {
        explicit Adding(BattleBuffList& l) : list(l) {}
        void BuffProcess(BattleBuff&) override {
            // With 64 additions the storage is bound to be reallocated while it is being routed,
            // so a reference or iterator held across this call would dangle.
            for (int i = 0; i < 64; ++i) list.Add(std::make_shared<BuffB>("more")); // moves the items
        }
        BattleBuffList& list;
    };
    routing.AddProcessor<BuffUnrouted>(std::make_unique<Adding>(list));
    list.Add(make<BuffUnrouted>("adder"));
    routing.Process(list.items());
    // That is the adder plus its 64 additions, so buffs added during the pass are routed in that
    // same pass.
    EXPECT_EQ(routing.preBuffs().size(), 65u);
}

// ---- Stepping a buff list ----

TEST(BattleBuffList, ExpiredBuffsAreDroppedInOrderAndTheRestStepped) {
    BattleBuffList list;
    auto first = std::make_shared<BuffA>("1"), second = std::make_shared<BuffA>("2"),
         third = std::make_shared<BuffA>("3");
    for (auto& b : {first, second, third}) list.Add(b);
    list.Step();
    // The two are neighbours. Removing one while walking forward and then moving on would skip the
    // other, so both expiries and the update of the third are checked.
    first->dead = second->dead = true; // both expire in the same frame
    list.Step();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0], third);
    EXPECT_EQ(third->updates, 2); // the buff after them was still stepped
    EXPECT_EQ(first->expiries + second->expiries, 2);
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(third->starts, 1); // Start runs once, on the first step
    EXPECT_EQ(list.addedCount(), 3);
    EXPECT_EQ(list.expiredCount(), 2);
}

TEST(BattleBuffList, BuffsAddedDuringTheStepAreKept) {
    BattleBuffList list;
    auto adder = std::make_shared<BuffA>("adder");
    auto dying = std::make_shared<BuffB>("dying");
    dying->dead = true;
    std::shared_ptr<BuffA> fromUpdate, fromExpiry;
    adder->onUpdate = [&] {
        // Without this guard each further update of the adder would add another batch.
        if (fromUpdate) return;
        fromUpdate = std::make_shared<BuffA>("from update");
        for (int i = 0; i < 32; ++i) list.Add(std::make_shared<BuffA>("filler")); // moves the items
        list.Add(fromUpdate);
    };
    // The assignment yields the pointer it stores, so the same buff goes into the list and stays
    // available for the checks.
    dying->onExpired = [&] { list.Add(fromExpiry = std::make_shared<BuffA>("from expiry")); };
    list.Add(adder);
    list.Add(dying);
    list.Step();
    ASSERT_TRUE(fromUpdate && fromExpiry);
    // The adder, 32 fillers, the buff from the update and the one from the expiry make 35; the
    // dying buff is gone. It comes after the adder in the list, so its addition lands last.
    EXPECT_EQ(list.size(), 35u);
    EXPECT_EQ(list.items().back(), fromExpiry);
    // Additions from either hook are already stepped in the step that added them, so a new buff
    // does not wait for the next frame.
    EXPECT_EQ(fromUpdate->updates, 1);
    EXPECT_EQ(fromExpiry->updates, 1);
}

TEST(BattleBuffList, ThrowingBuffDoesNotStopTheStep) {
    BattleBuffList list;
    auto broken = std::make_shared<BuffA>("broken");
    // The exception has to be caught for each buff separately: the next one still gets its update,
    // and the failure is logged once.
    broken->onUpdate = [] { throw std::runtime_error("bad buff"); };
    auto next = std::make_shared<BuffA>("next");
    list.Add(broken);
    list.Add(next);
    vr::test::LogCapture log;
    list.Step();
    EXPECT_EQ(next->updates, 1);
    EXPECT_EQ(log.errors().size(), 1u);
}


// ---- Lifetimes and damage numbers in a battle ----

class BuffRole : public RoleEntity {
    VR_COMPONENT(BuffRole, RoleEntity)
};
VR_REGISTER_COMPONENT(BuffRole);

struct ShownNumber {
    int number;
    vr::Transform* refer;
};

class FakeView : public IBattleControllerView {
public:
    // Returns null, so callers must manage without a number widget. Only the number and the
    // transform it refers to are kept for the checks.
    NumInfoUi* AddNumInfo(int showNum, vr::Transform* refer, vr::Vector3, bool, vr::Vector3, bool) override {
        shown.push_back({showNum, refer});
        return nullptr;
    }
    std::vector<ShownNumber> shown;
};

class BattleBuffs : public ::testing::Test {
protected:
    // The enemy gets the player's id plus one, so the two differ as attackers. The damage
    // processor is bound to the enemy, who carries all the hits. GameStart comes before the first
    // frame because battle time stands still until then.
    void SetUp() override {
        vr::SceneObject* battle = vr::SceneObject::create("Battle");
        controller = battle->addComponent<BattleController>();
        controller->setBattleListener(&view);
        player = makeRole("Player", controller->myPlayerId());
        enemy = makeRole("Enemy", controller->myPlayerId() + 1);
        routing.AddProcessor<BattleBuffDamage>(std::make_unique<BattleDamageProcessor>(enemy));
        controller->GameStart();
        engine.frame();
    }
    BuffRole* makeRole(const char* name, int64_t playerId) {
        auto* role = vr::SceneObject::create(name, &controller->transform())->addComponent<BuffRole>();
        role->setPlayerId(playerId);
        return role;
    }
    // The enemy is both carrier and target. Nothing is shown until the next frame routes the buff,
    // which lets a test change the attacker or the view in between.
    std::shared_ptr<BattleBuffDamage> hit(RoleEntity* attacker, int damage) {
        auto buff = std::make_shared<BattleBuffDamage>(controller, enemy, BattleBuffDamage::damageLifeTime, attacker,
                                                       enemy, damage, enemy->transform().position());
        buffs.Add(buff);
        return buff;
    }
    // A frame as the carrier runs it: buffs stepped, then routed after every update.
    void frame() {
        engine.frame();
        buffs.Step();
        routing.Process(buffs.items());
    }

    // Declared first and so destroyed last, after the buffs and the routing that were built from
    // pointers to its scene objects.
    vr::Engine engine;
    BattleController* controller = nullptr;
    BuffRole* player = nullptr;
    BuffRole* enemy = nullptr;
    FakeView view;
    BattleBuffList buffs;
    MultiStateRouting<BattleBuff> routing;
};

TEST_F(BattleBuffs, PlayersHitShowsOneNumberAndLivesOneBattleSecond) {
    const float hitTime = controller->time();
    hit(player, 25);
    frame();
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0].number, 25);
    EXPECT_EQ(view.shown[0].refer, &enemy->transform());
    // The comparison includes equality: a buff whose age is exactly its lifetime must still be in
    // the list.
    while (controller->time() - hitTime <= BattleBuffDamage::damageLifeTime) {
        ASSERT_EQ(buffs.size(), 1u) << "dropped early at " << controller->time() - hitTime;
        frame();
    }
    frame(); // the first frame past its second drops it
    EXPECT_TRUE(buffs.empty());
    EXPECT_TRUE(routing.preBuffs().empty());
    EXPECT_EQ(view.shown.size(), 1u); // shown once for all the frames it lived
}

// Both buffs are of one class and new in the same frame. Each needs its own enter, or the second
// hit would show no number.
TEST_F(BattleBuffs, TwoHitsInOneFrameShowTwoNumbers) {
    hit(player, 5);
    hit(player, 7);
    frame();
    ASSERT_EQ(view.shown.size(), 2u);
    EXPECT_EQ(view.shown[1].number, 7);
}

TEST_F(BattleBuffs, OnlyThePlayersHitsShowNumbersButEveryHitIsLogged) {
    GameDebug::SetInfoEnabled(true);
    vr::SceneObject* goneObject = vr::SceneObject::create("Gone");
    BuffRole* gone = goneObject->addComponent<BuffRole>();
    // This attacker has the player's id, so its case can only give no number because the object is
    // gone, not because it belongs to someone else.
    gone->setPlayerId(controller->myPlayerId());
    struct Case {
        const char* what;
        RoleEntity* attacker;
        bool listening;
        size_t numbers;
    };
    const Case cases[] = {{"player", player, true, 1}, {"enemy", enemy, true, 0}, {"nobody", nullptr, true, 0},
                          {"vanished", gone, true, 0}, {"no view", player, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.shown.clear();
        controller->setBattleListener(c.listening ? &view : nullptr);
        auto buff = hit(c.attacker, 3);
        // Destroyed at once, after the hit is made but before it is routed, so the attacker is
        // already gone when the number would be shown.
        if (c.attacker == gone) goneObject->destroyNow();
        vr::test::LogCapture log;
        frame();
        EXPECT_EQ(view.shown.size(), c.numbers);
        EXPECT_TRUE(log.contains("对 Enemy 造成战斗伤害 :3")) << "hit not logged";
        EXPECT_TRUE(log.errors().empty());
        // The hit must leave both the list and the routing before the next case. Otherwise the
        // next hit, being of the same class, would be matched with it and get no enter. The frames
        // let battle time move on so that the expiry takes effect.
        buff->SetExpired();
        frame();
        frame();
    }
    // The switch is static and outlives the fixture, so it is turned off again for the tests that
    // follow.
    GameDebug::SetInfoEnabled(false);
}

TEST_F(BattleBuffs, LifetimeStartsWithTheBattleAndEndsStrictlyAfterIt) {
    vr::SceneObject* later = vr::SceneObject::create("Later");
    auto* waiting = later->addComponent<BattleController>();
    // This buff is never put into a list or stepped, so its time can only advance with the
    // controller's battle clock.
    BattleBuffLifeTime early(waiting, player, 0.5f);
    for (int i = 0; i < 60; ++i) engine.frame();
    EXPECT_EQ(early.curTime(), 0.f);
    EXPECT_FALSE(early.expired());
    waiting->GameStart();
    while (early.curTime() < 0.5f) {
        EXPECT_FALSE(early.expired());
        engine.frame();
    }
    // The loop may end exactly at 0.5 or a little past it, depending on the frame length, and only
    // the second case counts as expired.
    EXPECT_EQ(early.expired(), early.curTime() > 0.5f);
    // The time may have overshot the lifetime by part of a frame, so progress has to be capped at
    // 1.
    EXPECT_FLOAT_EQ(early.progress(), 1.f);
    // With a lifetime of 0 the plain ratio would be 0/0 at the start; progress must read as
    // complete instead.
    BattleBuffLifeTime untimed(controller, player, 0.f);
    EXPECT_FLOAT_EQ(untimed.progress(), 1.f);
}

TEST_F(BattleBuffs, SetExpiredTakesEffectOnceBattleTimeHasPassed) {
    auto older = std::make_shared<BattleBuffLifeTime>(controller, player, 10.f);
    buffs.Add(older);
    // Ages the older buff by a frame. Routing has no processor for its class and stops at it,
    // which does not matter because only the list is checked here.
    frame();
    auto fresh = std::make_shared<BattleBuffLifeTime>(controller, player, 10.f);
    buffs.Add(fresh);
    // Both have ten seconds to live, so within these few frames only SetExpired can end them.
    older->SetExpired();
    fresh->SetExpired();
    // The list is stepped without an engine frame, so battle time stays put and the fresh buff's
    // age is still 0. Expiry needs an age strictly above the limit, so it survives this step and
    // goes after the next frame.
    buffs.Step(); // same frame: only the one made earlier has aged
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs.items()[0], fresh);
    engine.frame();
    buffs.Step();
    EXPECT_TRUE(buffs.empty());
}

} // namespace
