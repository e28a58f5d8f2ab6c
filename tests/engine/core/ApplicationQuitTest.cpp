// The engine's word that the run is ending: every running component hears it once, even when
// one of them fails.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"

using namespace vr;

namespace {

std::vector<std::string> g_quits;

class QuitListener : public Component {
    VR_COMPONENT(QuitListener, Component)
public:
    bool throws = false;

protected:
    void onApplicationQuit() override {
        g_quits.push_back(gameObject()->name());
        if (throws) throw std::runtime_error("saving failed");
    }
};

TEST(ApplicationQuit, RunningComponentsHearItOnceAndAFailureStopsNobody) {
    g_quits.clear();
    Engine engine;
    auto listener = [](const std::string& name) { return SceneObject::create(name)->addComponent<QuitListener>(); };
    listener("first")->throws = true;
    listener("second");
    listener("off")->gameObject()->setActive(false);
    const test::LogCapture log;
    engine.applicationQuit();
    engine.applicationQuit(); // main and a window close may both say so
    EXPECT_EQ(g_quits, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(log.contains("saving failed"));
}

} // namespace
