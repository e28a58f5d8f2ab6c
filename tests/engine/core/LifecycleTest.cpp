/*
 * Drives an engine frame by frame and checks which component hooks run, in what order and when.
 * Recorder components append "name:hook" to one global list, and the tests compare that list with
 * the expected sequence, often clearing it between steps to look at a single frame. Some hooks run
 * inside the call that causes them, such as awake and enable, while start, the updates and
 * deferred destruction wait for engine.frame(). Later tests cover exceptions in hooks and how
 * scaled, fixed and real time advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"

using namespace vr;

namespace {

// Global because the components are created by the engine and have no link back to the test. The
// order of entries is the order in which the hooks ran.
std::vector<std::string> g_events;

// Records every hook it receives, tagged with its object's name.
class Recorder : public Component {
    VR_COMPONENT(Recorder, Component)
public:
    // Read at the time of each hook, so the object must still have its name during onDestroy.
    std::string tag() const { return gameObject()->name(); }

protected:
    void awake() override { g_events.push_back(tag() + ":awake"); }
    void onEnable() override { g_events.push_back(tag() + ":enable"); }
    void start() override { g_events.push_back(tag() + ":start"); }
    void update() override { g_events.push_back(tag() + ":update"); }
    void lateUpdate() override { g_events.push_back(tag() + ":late"); }
    void fixedUpdate() override { g_events.push_back(tag() + ":fixed"); }
    void onDisable() override { g_events.push_back(tag() + ":disable"); }
    void onDestroy() override { g_events.push_back(tag() + ":destroy"); }
};
VR_REGISTER_COMPONENT(Recorder);

// Creates a child from inside update.
class Spawner : public Component {
    VR_COMPONENT(Spawner, Component)
protected:
    void update() override {
        // update runs every frame; the flag limits the spawner to one child, so the second frame
        // shows only that child's own hooks.
        if (!spawned_) {
            spawned_ = true;
            SceneObject::create("late", &transform())->addComponent<Recorder>();
        }
    }
    bool spawned_ = false;
};
VR_REGISTER_COMPONENT(Spawner);

class Thrower : public Component {
    VR_COMPONENT(Thrower, Component)
protected:
    void update() override { throw std::runtime_error("boom"); }
};
VR_REGISTER_COMPONENT(Thrower);

class EngineTest : public ::testing::Test {
protected:
    // The list outlives each test, so entries left by an earlier one have to be dropped before the
    // next begins.
    void SetUp() override { g_events.clear(); }
    Engine engine;
};

TEST_F(EngineTest, HooksRunInFrameOrder) {
    SceneObject::create("a")->addComponent<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:awake", "a:enable"})); // synchronous
    g_events.clear();
    engine.frame();
    // One fixed step fits a 1/60 s frame; start comes after the fixed step and before update.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:start", "a:update", "a:late"}));
    g_events.clear();
    engine.frame();
    // Start does not come again, and the fixed step, absent from the list in the frame that
    // started the component, now runs ahead of update.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:fixed", "a:update", "a:late"}));
}

TEST_F(EngineTest, InactiveObjectsWaitForActivation) {
    SceneObject* obj = SceneObject::create("a");
    // Deactivated before the component is added; otherwise awake and enable would run inside
    // addComponent.
    obj->setActive(false);
    obj->addComponent<Recorder>();
    engine.frame();
    EXPECT_TRUE(g_events.empty());
    obj->setActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:awake", "a:enable"}));
    g_events.clear();
    obj->setActive(false);
    obj->setActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:disable", "a:enable"})); // awake only once
}

TEST_F(EngineTest, DeactivatingParentDisablesChildren) {
    SceneObject* parent = SceneObject::create("p");
    SceneObject* child = SceneObject::create("c", &parent->transform());
    child->addComponent<Recorder>();
    engine.frame();
    g_events.clear();
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // Only the parent was switched off: the child keeps its own flag and merely counts as inactive
    // through the hierarchy, and its component hears a single disable.
    EXPECT_TRUE(child->activeSelf());
    engine.frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"c:disable"}));
}

TEST_F(EngineTest, DisabledComponentSkipsUpdatesButWasAwoken) {
    auto* rec = SceneObject::create("a")->addComponent<Recorder>();
    // Disabled before any frame has run, so start is still owed. It is not dropped but comes in
    // the first frame after the component is enabled again.
    rec->setEnabled(false);
    engine.frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:awake", "a:enable", "a:disable"}));
    g_events.clear();
    rec->setEnabled(true);
    engine.frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:enable", "a:start", "a:update", "a:late"}));
}

TEST_F(EngineTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    SceneObject::create("s")->addComponent<Spawner>();
    engine.frame();
    // The child wakes inside the spawner's update, yet gets neither start nor lateUpdate in that
    // same frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"late:awake", "late:enable"}));
    g_events.clear();
    engine.frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"late:start", "late:update", "late:late"}));
}

TEST_F(EngineTest, DestroyIsDeferredButHandlesEmptyAtOnce) {
    SceneObject* obj = SceneObject::create("a");
    auto* rec = obj->addComponent<Recorder>();
    Handle<SceneObject> ho(obj);
    Handle<Recorder> hc(rec);
    Handle<Transform> ht(&obj->transform());
    engine.frame();
    g_events.clear();
    // Marking the object empties handles to its component and transform too, although the memory
    // is only released later. Code holding a handle thus stops seeing the object straight away.
    obj->destroy();
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(ht);
    EXPECT_TRUE(g_events.empty()); // hooks wait for the end of the frame
    engine.frame();
    // The frame that carries out the destruction gives the object no further update or lateUpdate.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:disable", "a:destroy"}));
    EXPECT_TRUE(engine.scene().roots().empty());
}

TEST_F(EngineTest, DestroyNowRunsHooksImmediately) {
    SceneObject* obj = SceneObject::create("a");
    SceneObject* child = SceneObject::create("b", &obj->transform());
    Handle<Recorder> hc(child->addComponent<Recorder>());
    Handle<SceneObject> ho(obj);
    Handle<Transform> ht(&child->transform());
    // Destroying the parent takes the child along within this call. There is no start in the
    // expected list because no frame has run.
    obj->destroyNow();
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(ht);
    EXPECT_EQ(g_events, (std::vector<std::string>{"b:awake", "b:enable", "b:disable", "b:destroy"}));
    EXPECT_TRUE(engine.scene().roots().empty());
}

TEST_F(EngineTest, DestroyThenDestroyNowInSameFrameIsSafe) {
    SceneObject* parent = SceneObject::create("p");
    SceneObject* child = SceneObject::create("c", &parent->transform());
    child->addComponent<Recorder>();
    // The child is now queued for the end of the frame, and the next line frees it early through
    // its parent. The queue must cope with an entry that has already gone, and the destroy hook
    // must run once, not twice.
    child->destroy();
    parent->destroyNow();
    engine.frame(); // must not touch the freed child
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "c:destroy"), 1);
}

TEST_F(EngineTest, ComponentDestroyLeavesObject) {
    SceneObject* obj = SceneObject::create("a");
    auto* rec = obj->addComponent<Recorder>();
    Handle<Recorder> h(rec);
    SceneObject::destroy(rec);
    EXPECT_FALSE(h);
    // A component waiting for destruction is already hidden from lookups, while its removal from
    // the object's list is checked only after the frame.
    EXPECT_EQ(obj->getComponent<Recorder>(), nullptr);
    engine.frame();
    EXPECT_TRUE(obj->components().empty());
    EXPECT_EQ(g_events.back(), "a:destroy");
}

TEST_F(EngineTest, ExceptionInHookIsLoggedAndFrameGoesOn) {
    test::LogCapture log;
    // Created before the recorder, so the exception is thrown ahead of the recorder's update and
    // would cut it off if it escaped the hook.
    SceneObject::create("t")->addComponent<Thrower>();
    SceneObject::create("a")->addComponent<Recorder>();
    engine.frame();
    engine.frame();
    // One error per frame: a component that throws is not switched off and is called again in the
    // next frame.
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a:update"), 2);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    SceneObject::create("a")->addComponent<Recorder>();
    // Gets start out of the way, so that the counts below are for a component that already
    // receives fixed steps.
    engine.frame();
    g_events.clear();
    Time::setTimeScale(0.f);
    engine.frame();
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a:fixed"), 0);
    Time::setTimeScale(3.f);
    engine.frame();
    // The list was not cleared after the frame at scale 0, which added nothing, so the three
    // entries all belong to this frame: 3 * 1/60 s holds three steps.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a:fixed"), 3);
    g_events.clear();
    Time::setTimeScale(1.f);
    engine.frame(1.0f); // a stall: capped at five steps
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a:fixed"), 5);
    g_events.clear();
    engine.frame(); // and the backlog is gone: no double step after it
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a:fixed"), 1);
}

TEST_F(EngineTest, TimeAdvancesScaledAndReal) {
    Time::setTimeScale(0.5f);
    // Sixty frames of 1/60 s make one real second, which at half speed is 0.5 s of game time and
    // 1/120 s per frame.
    for (int i = 0; i < 60; ++i) engine.frame();
    // Time is reached through static calls, so an exact 60 also requires a new engine to start the
    // count from zero.
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-6);
    EXPECT_NEAR(Time::time(), 0.5, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 1.f / 120.f, 1e-7);
}

TEST_F(EngineTest, AStallClampsTheFrameButRealTimeKeepsUp) {
    // The first argument moves game time and the second real time; here they differ on purpose, so
    // each clock can be seen to follow its own.
    engine.frame(0.1f, 2.0); // a two-second stall, as a windowed frame measures it
    EXPECT_NEAR(Time::deltaTime(), 0.1f, 1e-7);
    EXPECT_NEAR(Time::time(), 0.1, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-9);
}

} // namespace
