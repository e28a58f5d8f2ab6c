#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace vr {

struct EngineConfig {
    bool headless = true;
    float frameDelta = 1.f / 60.f; // headless frames advance by this much
    uint32_t seed = 0;
    int maxFixedStepsPerFrame = 5;
};

// The frame loop and everything that lives for one run: scene, clocks, random source,
// routines, delayed invokes and the systems of the linked modules. One at a time.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    ~Engine();

    static Engine& current();
    static Engine* tryCurrent();

    // One frame. Headless: advances by the configured delta; windowed: by measured time
    // (the frame deltas are clamped so a stall does not explode the fixed steps, while real
    // time keeps up with the clock so real-time waits stay on time).
    void frame();
    void frame(float realDelta) { frame(realDelta, realDelta); }
    void frame(float delta, double realElapsed);

    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }
    Scene& scene() { return scene_; }
    TimeState& time() { return time_; }
    Random& random() { return random_; }
    // 1, 2, 3, ... per call in this engine: for what must differ between instances but repeat
    // run to run (effect seeds), without drawing from the game's random source.
    uint32_t nextSerial() { return ++serial_; }
    RoutineScheduler& routines() { return routines_; }
    // What the run reports in its closing JSON line.
    nlohmann::json& report() { return report_; }

    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    void addSystem(std::unique_ptr<EngineSystem> system);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The platform reports the app leaving for the background (or minimised) and coming back;
    // every running component hears each change once, in scene order.
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    // The window lost or regained the player's focus; every running component hears each
    // change once, in scene order. Focused from the start.
    void setApplicationFocused(bool focused);
    bool applicationFocused() const { return applicationFocused_; }
    // The run is ending: every running component hears it once, in scene order. Later calls
    // do nothing.
    void applicationQuit();

    // Scheduling of component hooks (used by SceneObject).
    void scheduleComponent(Component* c);
    void unscheduleComponent(Component* c);
    void deferDestroy(SceneObject* object);
    void deferDestroy(Component* component);
    // A destroy-now overtook a deferred destroy: drop it (and its subtree) from the queue.
    void forgetDying(SceneObject* object);
    void forgetDying(Component* component);
    void addInvoke(Component* c, std::string method, float delay, float repeat);
    void cancelInvokes(const Component* c, const std::string& method);
    bool hasInvoke(const Component* c, const std::string& method) const;

private:
    void runFixedSteps();
    void runStarts();
    void runHookList(int list);
    void runInvokes();
    void flushDestroys();
    // Calls `call` on every running component, guarded, naming `hook` in failures.
    void tellRunning(const char* hook, const std::function<void(Component&)>& call);
    void compactLists();

    struct Invoke {
        Handle<Component> target;
        std::string method;
        double due;
        float repeat;
    };

    EngineConfig config_;
    TimeState time_;
    Random random_;
    uint32_t serial_ = 0;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<Component*> hookLists_[3]; // update, late update, fixed update
    std::vector<Component*> pendingStart_;
    std::vector<Invoke> invokes_;
    std::vector<SceneObject*> dyingObjects_;
    std::vector<Component*> dyingComponents_;
    bool listsDirty_ = false;
    bool quitRequested_ = false;
    bool applicationPaused_ = false;
    bool applicationFocused_ = true;
    bool applicationQuit_ = false;
    std::chrono::steady_clock::time_point lastFrame_;
    nlohmann::json report_ = nlohmann::json::object();
    Scene scene_; // last: destroyed first, while the rest still stands
};

} // namespace vr
