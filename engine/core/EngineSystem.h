#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace vr {

class Engine;

// A module that takes part in the frame (physics, rendering, UI events, audio). Systems are
// registered statically and created with each engine, in ascending order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void onInput() {}                // 1. input events
    virtual void onFixedStep(float /*dt*/) {} // 2. after the physics-step hooks of one step
    virtual void onRender() {}               // 6. draw (not called headless)
    virtual void onEndFrame() {}             // 7. before deferred destroys
};

struct SystemFactory {
    int order;
    std::function<std::unique_ptr<EngineSystem>(Engine&)> create;
};

class SystemRegistry {
public:
    static std::vector<SystemFactory>& factories();
    static bool add(int order, std::function<std::unique_ptr<EngineSystem>(Engine&)> create);
};

} // namespace vr
