#include "game/util/EngineThread.h"

#include <mutex>

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"

VR_REGISTER_COMPONENT(EngineThread);

void EngineThread::Init() {
    if (_instance) return;
    vr::SceneObject* holder = vr::SceneObject::create("EngineThread");
    holder->setPersistent(true);
    holder->setHidden(true);
    _instance = vr::Handle<EngineThread>(holder->addComponent<EngineThread>());
}

void EngineThread::PostAction(std::function<void()> action) {
    if (OnMainThread()) Init();
    Enqueue(std::move(action));
}

void EngineThread::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(m_Lock);
    actionList.push_back(std::move(action));
}

bool EngineThread::HasPending() {
    std::lock_guard lock(m_Lock);
    return !actionList.empty();
}

void EngineThread::DropPending() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_Lock);
        dropped.swap(actionList);
    }
    // Destroyed outside the lock: a callback's captures may post again from their destructors.
}

void EngineThread::update() {
    // Taken in one go; a local list survives a callback that destroys the dispatcher, and
    // posts made while these run wait for the next frame.
    std::vector<std::function<void()>> runList;
    {
        std::lock_guard lock(m_Lock);
        runList.swap(actionList);
    }
    for (auto& action : runList) vr::guarded("EngineThread callback", action);
}
