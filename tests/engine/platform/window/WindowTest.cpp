/*
 * Opens a real window, checks which window counts as current, and runs the engine's frame loop
 * inside an App. The App cases build the App before the Engine, so the engine is destroyed first
 * and the window outlives it. Frames end either at the count given to run() or when a component
 * asks the engine to quit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/render/Renderer.h"

using namespace vr;

namespace {

class QuitAfter : public Component {
    VR_COMPONENT(QuitAfter, vr::Component)
public:
    int frames = 0;

protected:
    void update() override {
        // The decrement comes first, so frames = 3 gives 2, 1, 0 and quits during the third
        // update. Left at 0, it quits on the first.
        if (--frames <= 0) Engine::current().requestQuit();
    }
};

TEST(Window, OpensPortraitWithACoreContextAndIsTheCurrentOne) {
    {
        Window w(WindowConfig{});
        ASSERT_TRUE(w.ok());
        EXPECT_EQ(Window::current(), &w);
        EXPECT_EQ(w.width(), 540);
        // A display shorter than the portrait window (a busy X server can report a small usable
        // area) gets the window cut to fit, by design.
        const auto displays = Window::displays();
        ASSERT_FALSE(displays.empty());
        EXPECT_EQ(w.height(), std::min(960, displays.front().height));
        EXPECT_GE(w.drawableWidth(), 540);
        EXPECT_FLOAT_EQ(w.pixelScale(), float(w.drawableWidth()) / 540.f);
        w.requestCapture("a.png");
        EXPECT_EQ(w.takeCaptureRequest(), std::optional<std::string>("a.png"));
        EXPECT_FALSE(w.takeCaptureRequest());
        Window second(WindowConfig{}); // one at a time
        EXPECT_FALSE(second.ok());
        EXPECT_EQ(Window::current(), &w);
    }
    // The inner scope has destroyed the window by now, which must clear the current pointer.
    EXPECT_EQ(Window::current(), nullptr);
}

TEST(App, RunsTheAskedFramesOrUntilTheGameQuits) {
    AppConfig config;
    config.targetFrameRate = 0;
    App app(config);
    ASSERT_TRUE(app.ok());
    Engine engine(EngineConfig{.headless = false});
    EXPECT_EQ(app.run(engine, 5), 5);
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_STREQ(Renderer::current().backendName(), "gl");
    SceneObject::create("Quitter")->addComponent<QuitAfter>()->frames = 3;
    // A count of 0 sets no limit, so the Quitter's request is what ends this run.
    EXPECT_EQ(app.run(engine, 0), 3);
}

TEST(App, ShotOfTheLastFrame) {
    AppConfig config;
    config.targetFrameRate = 0;
    App app(config);
    Engine engine(EngineConfig{.headless = false});
    const auto file = std::filesystem::temp_directory_path() / "vr_app_last_frame.png";
    // A shot left by an earlier run would let the exists() check pass by itself.
    std::filesystem::remove(file);
    EXPECT_EQ(app.run(engine, 3, file.string()), 3);
    EXPECT_TRUE(app.screenshotOk());
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

} // namespace
