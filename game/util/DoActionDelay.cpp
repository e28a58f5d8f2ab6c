#include "game/util/DoActionDelay.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

VR_REGISTER_COMPONENT(DoActionDelay);

DoActionDelay* DoActionDelay::instance() {
    if (DoActionDelay* shared = m_Instance.get()) return shared;
    // Calls on the shared instance always run, so it outlives scene changes.
    vr::SceneObject* holder = vr::SceneObject::create("DelayAction");
    holder->setPersistent(true);
    DoActionDelay* shared = holder->addComponent<DoActionDelay>();
    m_Instance = vr::Handle<DoActionDelay>(shared);
    return shared;
}

void DoActionDelay::DelayAction(float time, std::function<void()> _action) { instance()->DelayDoAction(time, std::move(_action)); }

void DoActionDelay::DelayDoAction(float time, std::function<void()> _action) {
    if (!_action) return;
    m_DelayActions.push_back({vr::Time::realtimeSinceStartup(), time, std::move(_action)});
}

void DoActionDelay::CheckDelayAction() {
    const vr::Handle<DoActionDelay> self(this);
    size_t i = 0;
    while (i < m_DelayActions.size()) {
        const DelayActionStruct& entry = m_DelayActions[i];
        if (vr::Time::realtimeSinceStartup() - entry.beginTime < entry.duration) {
            ++i;
            continue;
        }
        // Taken out before it runs: the callback may schedule more (the list grows) or
        // destroy this scheduler.
        auto action = std::move(m_DelayActions[i].action);
        m_DelayActions.erase(m_DelayActions.begin() + static_cast<std::ptrdiff_t>(i));
        vr::guarded("DoActionDelay callback", action);
        if (!self) return; // destroyed by the callback: its pending calls die with it
    }
}
