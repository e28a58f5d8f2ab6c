// The engine's word that the app left for the background or came back: every running component
// hears each change once.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"

using namespace vr;

namespace {

std::vector<std::string> g_heard;

class PauseListener : public Component {
    VR_COMPONENT(PauseListener, Component)
public:
    Handle<SceneObject> destroys; // gone while the news goes round
    bool throws = false;

protected:
    void onApplicationPause(bool paused) override {
        g_heard.push_back(gameObject()->name() + (paused ? ":paused" : ":back"));
        if (SceneObject* o = destroys.get()) o->destroyNow();
        if (throws) throw std::runtime_error("listener failed");
    }
};

class ApplicationPauseTest : public ::testing::Test {
protected:
    ApplicationPauseTest() { g_heard.clear(); }
    PauseListener* listener(const std::string& name, SceneObject* parent = nullptr) {
        return SceneObject::create(name, parent ? &parent->transform() : nullptr)->addComponent<PauseListener>();
    }
    Engine engine;
};

TEST_F(ApplicationPauseTest, RunningComponentsHearEachChangeOnce) {
    PauseListener* root = listener("root");
    listener("child", root->gameObject());
    listener("off")->gameObject()->setActive(false);
    listener("disabled")->setEnabled(false);
    EXPECT_FALSE(engine.applicationPaused());
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(true); // the phone's "will" and "did" both say so
    EXPECT_TRUE(engine.applicationPaused());
    engine.setApplicationPaused(false);
    engine.setApplicationPaused(false); // a restore that was no return (un-maximising)
    EXPECT_EQ(g_heard, (std::vector<std::string>{"root:paused", "child:paused", "root:back", "child:back"}));
}

TEST_F(ApplicationPauseTest, AFailingOrDestroyingListenerDoesNotStopTheOthers) {
    listener("first")->throws = true;
    PauseListener* second = listener("second");
    listener("third");
    second->destroys = listener("last")->gameObject();
    const test::LogCapture log;
    engine.setApplicationPaused(true);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"first:paused", "second:paused", "third:paused"}));
    EXPECT_TRUE(log.contains("listener failed"));
}

} // namespace
