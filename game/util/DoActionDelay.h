#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/util/DelayActionStruct.h"

// Frame-driven delayed calls on the main thread, in real time (so they elapse during a pause).
// A shared instance serves most callers; a component that wants its pending calls to die with
// it attaches its own. Failing callbacks are logged and the others still run. Main thread only.
class DoActionDelay : public vr::Component {
    VR_COMPONENT(DoActionDelay, vr::Component)
public:
    DoActionDelay() = default;
    // A copy starts with no pending calls of its own.
    DoActionDelay(const DoActionDelay& other) : vr::Component(other) {}

    // The shared instance, on an object "DelayAction" created (again) when there is none.
    static DoActionDelay* instance();
    static void DelayAction(float time, std::function<void()> _action);

    // Runs `_action` at the first check at least `time` seconds of real time from now;
    // 0 or less means the next check.
    void DelayDoAction(float time, std::function<void()> _action);
    // Runs every due call in scheduling order; calls added by a running callback are reached
    // in the same walk.
    void CheckDelayAction();
    size_t PendingCount() const { return m_DelayActions.size(); }

protected:
    void update() override { CheckDelayAction(); }

private:
    static inline vr::Handle<DoActionDelay> m_Instance;
    std::vector<DelayActionStruct> m_DelayActions;
};
